// Read-only metadata editor.
#include "platform/wmvcore/WmvMetadataEditor.h"

#include "platform/wmvcore/WmvCommon.h"

#include <new>

namespace orvane::wmv {

// Null when memory runs out. The count starts at 1, so the caller owns the first reference.
WmvMetadataEditor* WmvMetadataEditor::Create() { return new (std::nothrow) WmvMetadataEditor(); }

// The editor and its embedded header info are two faces of one object: the cast picks the face,
// and the reference is taken on the editor either way.
STDMETHODIMP WmvMetadataEditor::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IWMMetadataEditor || iid == kIidIWMMetadataEditor2) {
        *out = static_cast<IWMMetadataEditor2*>(this);
    } else if (iid == IID_IWMHeaderInfo || iid == IID_IWMHeaderInfo2 ||
               iid == IID_IWMHeaderInfo3) {
        *out = static_cast<IWMHeaderInfo3*>(&headerInfo_);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) WmvMetadataEditor::AddRef() { return ++refs_; }

STDMETHODIMP_(ULONG) WmvMetadataEditor::Release()
{
    // The local copy is what gets returned, since refs_ is gone after the delete.
    const ULONG n = --refs_;
    if (n == 0) {
        delete this;
    }
    return n;
}

STDMETHODIMP WmvMetadataEditor::Open(const WCHAR* filename)
{
    return OpenEx(filename, GENERIC_READ | GENERIC_WRITE, 0);
}

STDMETHODIMP WmvMetadataEditor::OpenEx(const WCHAR* filename, DWORD desiredAccess,
                                       DWORD shareMode)
{
    return Guarded([&]() -> HRESULT {
        std::lock_guard<std::mutex> hold(lock_);
        // One file at a time: a second open needs Close first.
        if (media_) {
            return NS_E_INVALID_REQUEST;
        }
        // Local files only: the editor works on a header it could rewrite in place.
        const HRESULT check = WmvMedia::CheckName(filename);
        // This also rejects a null or empty name, which must happen before the wstring below is
        // built from it.
        if (FAILED(check)) {
            return check;
        }
        if (std::wstring(filename).rfind(L"http:", 0) == 0 ||
            std::wstring(filename).rfind(L"HTTP:", 0) == 0) {
            return NS_E_INVALID_NAME;
        }
        // The editor hands out the header only: no sample is read.
        const HRESULT hr = WmvMedia::OpenByName(filename, desiredAccess, shareMode,
                                                WmvNetOptions(), &media_, true);
        if (FAILED(hr)) {
            media_.reset();
            return hr;
        }
        // The pointer leads into media_, so it holds only until media_ is reset.
        headerInfo_.Attach(&media_->Header());
        return S_OK;
    });
}

STDMETHODIMP WmvMetadataEditor::Close()
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_) {
        return NS_E_INVALID_REQUEST;
    }
    // Detached before media_ is destroyed, so that headerInfo_ does not keep a pointer to a freed
    // header; the lock keeps an OpenEx from running in between.
    headerInfo_.Attach(nullptr);
    media_.reset();
    return S_OK;
}

STDMETHODIMP WmvMetadataEditor::Flush()
{
    // Nothing can have changed (edits are refused), so flushing is closing.
    return Close();
}

}  // namespace orvane::wmv
