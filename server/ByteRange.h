#pragma once

#include <cstdint>
#include <string_view>

// The answer to a Range header field for a representation of a given size. Only single ranges
// are served as such: a request for several ranges that can be met gets the whole file (200),
// which HTTP allows and every client handles.
struct ByteRange
{
    enum class Kind {
        Whole, // no Range, one that is ignored (not bytes, malformed), or several ranges
        Part, // one satisfiable range: [first, last], last clamped to the last byte
        Unsatisfiable, // none of the ranges starts inside the file: 416
    };

    Kind kind = Kind::Whole;
    std::uint64_t first = 0;
    std::uint64_t last = 0; // inclusive

    std::uint64_t length() const { return last - first + 1; }

    // header is the Range field's value; an empty one means no Range.
    static ByteRange select(std::string_view header, std::uint64_t size);
};
