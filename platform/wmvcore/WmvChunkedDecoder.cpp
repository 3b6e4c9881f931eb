// Chunked transfer decoding for the HTTP source.
#include "platform/wmvcore/WmvChunkedDecoder.h"

#include "platform/wmvcore/WmvHexDigit.h"

#include <algorithm>

namespace orvane::wmv {

namespace {

// Strips the chunk framing from an HTTP body with a state machine whose position outlives each
// Feed call, so input may be split anywhere, even inside a size line or between CR and LF. A chunk
// goes from its size digits, past an optional extension, to its data and closing CRLF; a zero size
// leads to the trailer instead.
constexpr unsigned kMaxSizeDigits = 15;  // a chunk above 2^60 bytes is not plausible

}  // namespace

bool WmvChunkedDecoder::Feed(const char* data, size_t size, std::vector<uint8_t>* out)
{
    size_t i = 0;
    while (i < size) {
        const char c = data[i];
        switch (state_) {
        case State::kSize: {
            const int v = HexDigitValue(c);
            if (v >= 0) {
                // Leading zeros count as digits too. Fifteen hex digits fill at most 60 bits, so
                // remaining_ cannot overflow.
                if (++digits_ > kMaxSizeDigits) {
                    return false;
                }
                // "1A" gives 1, then 1 * 16 + 10 = 26. The sum starts from zero for each chunk
                // because kData has counted remaining_ down to 0.
                remaining_ = remaining_ * 16 + unsigned(v);
            } else if (digits_ == 0) {
                return false;
            } else if (c == '\r') {
                state_ = State::kSizeLf;
            } else if (c == ';' || c == ' ' || c == '\t') {
                state_ = State::kExtension;
            } else {
                return false;
            }
            ++i;
            break;
        }
        case State::kExtension:
            if (c == '\r') {
                state_ = State::kSizeLf;
            }
            ++i;
            break;
        case State::kSizeLf:
            if (c != '\n') {
                return false;
            }
            ++i;
            digits_ = 0;
            if (remaining_ == 0) {
                state_ = State::kTrailer;
                trailerLine_ = 0;
            } else {
                state_ = State::kData;
            }
            break;
        case State::kData: {
            // With 10 bytes remaining and 4 in the input, 4 are copied and the state stays kData
            // for the next call to supply the other 6.
            const size_t n = static_cast<size_t>(std::min<uint64_t>(remaining_, size - i));
            out->insert(out->end(), data + i, data + i + n);
            i += n;
            remaining_ -= n;
            if (remaining_ == 0) {
                state_ = State::kDataCr;
            }
            break;
        }
        case State::kDataCr:
            if (c != '\r') {
                return false;
            }
            state_ = State::kDataLf;
            ++i;
            break;
        case State::kDataLf:
            if (c != '\n') {
                return false;
            }
            state_ = State::kSize;
            ++i;
            break;
        case State::kTrailer:
            // Trailer lines are skipped; an empty line ends the body.
            if (c == '\n') {
                // CR is not counted, so a bare CRLF has length 0 and ends the body.
                if (trailerLine_ == 0) {
                    state_ = State::kDone;
                }
                trailerLine_ = 0;
            } else if (c != '\r') {
                ++trailerLine_;
            }
            ++i;
            break;
        case State::kDone:
            return true;  // anything after the end is not body
        }
    }
    return true;
}

}  // namespace orvane::wmv
