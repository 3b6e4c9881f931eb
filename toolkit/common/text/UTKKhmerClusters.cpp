// Khmer text cut into its clusters and put into drawing order (UTKKhmerClusters.h).
#include "toolkit/common/text/UTKKhmerClusters.h"

namespace {

constexpr wchar_t kCoeng = 0x17D2;
constexpr wchar_t kRo = 0x179A;
constexpr wchar_t kZeroWidthNonJoiner = 0x200C;
constexpr wchar_t kZeroWidthJoiner = 0x200D;
constexpr wchar_t kDottedCircle = 0x25CC;

// A consonant or an independent vowel: what a cluster is built on, and what a Coeng makes a
// subscript of.
bool IsLetter(wchar_t c)
{
    return c >= 0x1780 && c <= 0x17B3;
}

// Vowel signs, register shifters, Robat and the other signs written on a letter.
bool IsSign(wchar_t c)
{
    return (c >= 0x17B4 && c <= 0x17D1) || c == 0x17D3 || c == 0x17DD;
}

bool IsPreBaseVowel(wchar_t c)
{
    return c >= 0x17C1 && c <= 0x17C3;
}

// Where the cluster that starts at first ends: after its base, each Coeng with the letter it
// makes a subscript of, each sign and each joiner that follows.
size_t ClusterEnd(const std::wstring& text, size_t first)
{
    const size_t length = text.size();
    size_t at = first;
    const wchar_t lead = text[at];
    if (IsLetter(lead) || lead == kDottedCircle || lead == 0x00A0) {
        ++at;
    } else if (!IsSign(lead) && lead != kCoeng) {
        return first + 1;
    }
    while (at < length) {
        const wchar_t c = text[at];
        if (c == kCoeng) {
            at += at + 1 < length && IsLetter(text[at + 1]) ? 2 : 1;
        } else if (IsSign(c) || c == kZeroWidthJoiner || c == kZeroWidthNonJoiner) {
            ++at;
        } else {
            break;
        }
    }
    return at;
}

}  // namespace

bool UTKKhmerClusters::IsKhmer(wchar_t c)
{
    return (c >= 0x1780 && c <= 0x17FF) || (c >= 0x19E0 && c <= 0x19FF);
}

wchar_t UTKKhmerClusters::PreBasePart(wchar_t c)
{
    switch (c) {
    case 0x17BE:
    case 0x17BF:
    case 0x17C0:
    case 0x17C4:
    case 0x17C5:
        return 0x17C1;
    default:
        return 0;
    }
}

std::vector<bool> UTKKhmerClusters::ClusterStarts(const std::wstring& text)
{
    std::vector<bool> starts(text.size(), false);
    for (size_t first = 0; first < text.size();) {
        starts[first] = true;
        first = ClusterEnd(text, first);
    }
    return starts;
}

std::vector<UTKKhmerClusters::Item> UTKKhmerClusters::Reorder(const std::wstring& text)
{
    std::vector<Item> items;
    items.reserve(text.size() + 4);
    for (size_t first = 0; first < text.size();) {
        const size_t end = ClusterEnd(text, first);
        const int cluster = static_cast<int>(first);
        // The forms every character of a cluster may take where the font has them.
        constexpr unsigned kCluster = kBelow | kAbove | kPostBase;
        std::vector<Item> before;
        std::vector<Item> ro;
        std::vector<Item> rest;
        for (size_t at = first; at < end; ++at) {
            const wchar_t c = text[at];
            if (c == kCoeng && at > first && at + 1 < end && text[at + 1] == kRo) {
                ro.push_back(Item{c, cluster, kCluster | kPreBase});
                ro.push_back(Item{kRo, cluster, kCluster | kPreBase});
                ++at;
            } else if (c == kCoeng && at + 1 < end && IsLetter(text[at + 1])) {
                rest.push_back(Item{c, cluster, kCluster});
                rest.push_back(Item{text[at + 1], cluster, kCluster});
                ++at;
            } else if (IsPreBaseVowel(c) && at > first) {
                before.push_back(Item{c, cluster, kCluster});
            } else if (PreBasePart(c) != 0 && at > first) {
                before.push_back(Item{PreBasePart(c), cluster, kCluster});
                rest.push_back(Item{c, cluster, kCluster});
            } else {
                rest.push_back(Item{c, cluster, kCluster});
            }
        }
        if (!ro.empty()) {
            for (Item& item : rest) {
                item.forms |= kAfterRo;
            }
        }
        items.insert(items.end(), before.begin(), before.end());
        items.insert(items.end(), ro.begin(), ro.end());
        items.insert(items.end(), rest.begin(), rest.end());
        first = end;
    }
    return items;
}
