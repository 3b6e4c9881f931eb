// CUTKRef: the owner of one reference to a toolkit counted object: a CCmdTarget (its count starts
// at 1 when the object is made, InternalRelease deletes it at 0) or a markup object (the same
// through AddRef and Release). The toolkit's one way to hold such an object; a hand call to
// InternalAddRef/InternalRelease or AddRef/Release belongs only in a reference-counting base or
// where a comment says whose reference it is. Window-free: the markup core includes it too.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

// Marks a reference the caller already owns and hands over (a new object's first one, or a
// getter that returns its result add-ref'ed).
struct CUTKAdoptRef {
    explicit constexpr CUTKAdoptRef() = default;
};
inline constexpr CUTKAdoptRef kAdoptRef{};

template <class T>
class CUTKRef {
public:
    CUTKRef() noexcept = default;
    CUTKRef(std::nullptr_t) noexcept {}
    // Takes a reference of its own.
    explicit CUTKRef(T* object) noexcept : m_p(object) { AddRefOf(m_p); }
    // Takes over the caller's reference.
    CUTKRef(T* object, CUTKAdoptRef) noexcept : m_p(object) {}
    CUTKRef(const CUTKRef& other) noexcept : CUTKRef(other.m_p) {}
    CUTKRef(CUTKRef&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    CUTKRef(const CUTKRef<U>& other) noexcept : CUTKRef(other.Get())
    {
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    CUTKRef(CUTKRef<U>&& other) noexcept : m_p(other.Detach())
    {
    }
    ~CUTKRef() { Reset(); }

    // A new reference to `object` in place of the one held (the new one is taken first, so
    // assigning the held object keeps it alive).
    CUTKRef& operator=(T* object) noexcept
    {
        AddRefOf(object);
        ReleaseOf(std::exchange(m_p, object));
        return *this;
    }
    CUTKRef& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }
    CUTKRef& operator=(const CUTKRef& other) noexcept { return *this = other.m_p; }
    CUTKRef& operator=(CUTKRef&& other) noexcept
    {
        if (this != &other) {
            ReleaseOf(std::exchange(m_p, other.Detach()));
        }
        return *this;
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    CUTKRef& operator=(const CUTKRef<U>& other) noexcept
    {
        return *this = other.Get();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    CUTKRef& operator=(CUTKRef<U>&& other) noexcept
    {
        ReleaseOf(std::exchange(m_p, other.Detach()));
        return *this;
    }

    // The pointer converts like the raw member it replaces (as CComPtr does); Get names it.
    operator T*() const noexcept { return m_p; }
    T* Get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }

    // Releases the reference held.
    void Reset() noexcept { ReleaseOf(std::exchange(m_p, nullptr)); }
    // Takes over the caller's reference to `object` in place of the one held.
    void Attach(T* object) noexcept { ReleaseOf(std::exchange(m_p, object)); }
    // Hands the reference to the caller, who must release it.
    [[nodiscard]] T* Detach() noexcept { return std::exchange(m_p, nullptr); }

private:
    // A command-target counts through InternalAddRef/InternalRelease, a markup object through
    // AddRef/Release.
    static void AddRefOf(T* object) noexcept
    {
        if (object != nullptr) {
            if constexpr (requires(T* p) { p->InternalAddRef(); }) {
                object->InternalAddRef();
            } else {
                object->AddRef();
            }
        }
    }
    static void ReleaseOf(T* object) noexcept
    {
        if (object != nullptr) {
            if constexpr (requires(T* p) { p->InternalRelease(); }) {
                object->InternalRelease();
            } else {
                object->Release();
            }
        }
    }

    T* m_p = nullptr;
};

// A holder of a new reference to `object`, its type deduced.
template <class T>
[[nodiscard]] CUTKRef<T> UTKHoldRef(T* object) noexcept
{
    return CUTKRef<T>(object);
}

// A holder of the caller's reference to `object`, its type deduced.
template <class T>
[[nodiscard]] CUTKRef<T> UTKAdoptRef(T* object) noexcept
{
    return CUTKRef<T>(object, kAdoptRef);
}
