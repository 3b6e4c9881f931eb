// The GDI+ device's cache of drawn shapes: keys by bytes, drawings in recently used order.
#include "toolkit/markup/devices/CUTKMarkupGdiPlusShapeCache.h"

#include <cstring>
#include <utility>

namespace {

template <class T>
void Append(std::string* bytes, const T& value)
{
    // A value goes in as its raw bytes, with no type tag or separator. Callers must add the same
    // fields in the same order for each operation, and put a count before a list of varying
    // length, or different shapes could give equal keys.
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes->append(raw, sizeof(T));
}

}  // namespace

CUTKMarkupGdiPlusShapeCache::Key& CUTKMarkupGdiPlusShapeCache::Key::Add(int value)
{
    Append(&m_bytes, value);
    return *this;
}

CUTKMarkupGdiPlusShapeCache::Key& CUTKMarkupGdiPlusShapeCache::Key::Add(std::uint32_t value)
{
    Append(&m_bytes, value);
    return *this;
}

CUTKMarkupGdiPlusShapeCache::Key& CUTKMarkupGdiPlusShapeCache::Key::Add(float value)
{
    Append(&m_bytes, value);
    return *this;
}

CUTKMarkupGdiPlusShapeCache::Key& CUTKMarkupGdiPlusShapeCache::Key::Add(double value)
{
    Append(&m_bytes, value);
    return *this;
}

CUTKMarkupGdiPlusShapeCache::Key& CUTKMarkupGdiPlusShapeCache::Key::Add(const MarkupRect& rect)
{
    return Add(rect.left).Add(rect.top).Add(rect.right).Add(rect.bottom);
}

const CUTKMarkupGdiPlusShapeCache::Drawing* CUTKMarkupGdiPlusShapeCache::Find(const Key& key)
{
    const auto found = m_index.find(key.Bytes());
    if (found == m_index.end()) {
        return nullptr;
    }
    // The splice relinks the node without moving its Entry, so the iterators in m_index stay
    // valid. The returned pointer is good until that entry is replaced, evicted or cleared.
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return &found->second->drawing;
}

void CUTKMarkupGdiPlusShapeCache::Store(const Key& key, Drawing drawing)
{
    std::size_t bytes = key.Bytes().size();
    for (const Blend& blend : drawing.blends) {
        bytes += sizeof(Blend) + blend.pixels.size() * sizeof(std::uint32_t);
    }
    // This returns before the index is touched, so a drawing already kept under the key stays.
    if (bytes > kLargestBytes) {
        return;
    }
    const auto found = m_index.find(key.Bytes());
    // The old entry goes first: emplace would not overwrite its iterator, and its bytes would be
    // counted twice.
    if (found != m_index.end()) {
        m_bytes -= found->second->bytes;
        m_entries.erase(found->second);
        m_index.erase(found);
    }
    // This ends at the latest with an empty list, where a drawing of at most a quarter of the
    // budget fits.
    while (!m_entries.empty() && m_bytes + bytes > kBudgetBytes) {
        m_bytes -= m_entries.back().bytes;
        m_index.erase(m_entries.back().key);
        m_entries.pop_back();
    }
    m_entries.push_front(Entry{key.Bytes(), std::move(drawing), bytes});
    m_index.emplace(m_entries.front().key, m_entries.begin());
    m_bytes += bytes;
}

void CUTKMarkupGdiPlusShapeCache::Clear() noexcept
{
    m_index.clear();
    m_entries.clear();
    m_bytes = 0;
}
