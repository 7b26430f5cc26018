#pragma once

// Gives back to the system the free memory the allocator keeps for later: after a burst of
// work (the start-up, a search copy of a Bible built), the blocks it freed stay resident in
// the allocator's arenas, one per thread that allocated, until something trims them.
// Nothing on systems whose allocator does not keep such memory or cannot trim it.
void rendreMemoireLibre();
