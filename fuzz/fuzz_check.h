// What the fuzz targets share: a property check that stops the run where it fails, and a reader
// that cuts one input into the pieces a target needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A broken property is a failure like a crash: libFuzzer keeps the input, the replay test fails.
#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

// Takes an input apart from its front: small numbers for choices, then text.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(reinterpret_cast<const char*>(data)), size_(size) {}

    bool Empty() const { return at_ >= size_; }
    // One byte (0 when the input is used up).
    uint8_t Byte() { return at_ < size_ ? static_cast<uint8_t>(data_[at_++]) : 0; }
    // Text up to the next NUL (dropped) or the end.
    std::string Text()
    {
        const size_t start = at_;
        while (at_ < size_ && data_[at_] != '\0') ++at_;
        std::string s(data_ + start, at_ - start);
        if (at_ < size_) ++at_;
        return s;
    }
    // Everything left.
    std::string Rest()
    {
        std::string s(data_ + at_, size_ - at_);
        at_ = size_;
        return s;
    }

private:
    const char* data_;
    size_t size_;
    size_t at_ = 0;
};
