#include "MemoireLibre.h"

#include <cstdlib> // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void rendreMemoireLibre()
{
#if defined(__GLIBC__)
    // Every arena, not only the top of the main heap: free pages inside them go back too.
    malloc_trim(0);
#endif
}
