// Copies of a presentation that a test damages itself, and what a run's trace says of the play:
// the file's bytes, where the data object and its packets lie, the number a trace line gives.
#pragma once

#include <cstdint>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace playertest {

inline std::vector<char> ReadAll(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes' first size as a file (a copy cut there when size is short of them).
inline void WriteStart(const std::wstring& path, const std::vector<char>& bytes, uint64_t size)
{
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(size));
}

inline uint64_t U64At(const std::vector<char>& data, size_t offset)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(data.at(offset + i));
    }
    return value;
}

inline void PutU64(std::vector<char>& data, size_t offset, uint64_t value)
{
    for (int i = 0; i < 8; ++i) {
        data.at(offset + i) = static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

// Where an ASF file's parts lie: the header object, then the data object (its size at 16 and
// its packet count at 40 of its own 50 bytes before the packets), then the index objects.
struct AsfLayout {
    uint64_t headerSize;
    uint64_t packets;
    uint64_t dataEnd;
    uint64_t packetCount;
};

inline AsfLayout LayoutOf(const std::vector<char>& whole)
{
    const uint64_t headerSize = U64At(whole, 16);
    return {headerSize, headerSize + 50, headerSize + U64At(whole, headerSize + 16),
            U64At(whole, headerSize + 40)};
}

// The number after the text in the trace (as "%.3f" writes it), or -1.
inline double NumberAfter(const std::wstring& trace, const wchar_t* text)
{
    const size_t at = trace.find(text);
    return at == std::wstring::npos ? -1.0
                                    : std::wcstod(trace.c_str() + at + wcslen(text), nullptr);
}

}  // namespace playertest
