// Opening a presentation by name, URL or IStream.
#include "platform/wmvcore/WmvMedia.h"

#include "platform/base/DeclaredDuration.h"
#include "platform/base/TimeUnits.h"

#include "platform/wmvcore/WmvCommon.h"
#include "platform/wmvcore/WmvFileSource.h"
#include "platform/wmvcore/WmvHttpSource.h"
#include "platform/wmvcore/WmvStreamSource.h"

#include <nserror.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>

namespace orvane::wmv {

namespace {

// "scheme:" with at least two letters (one letter is a drive).
bool HasScheme(const std::wstring& name, std::wstring* scheme)
{
    const size_t colon = name.find(L':');
    if (colon == std::wstring::npos || colon < 2) {
        return false;
    }
    // A character such as a slash or backslash before the colon means a path, not a scheme. The
    // output is written only after this loop, so a false result leaves the caller's string
    // untouched.
    for (size_t i = 0; i < colon; ++i) {
        if (!std::iswalnum(name[i]) && name[i] != L'+' && name[i] != L'-' && name[i] != L'.') {
            return false;
        }
    }
    scheme->clear();
    for (size_t i = 0; i < colon; ++i) {
        scheme->push_back(static_cast<wchar_t>(std::towlower(name[i])));
    }
    return true;
}

}  // namespace

// Keeps the source before handing its raw pointer to the demuxer, which reads through it; source_
// is also declared ahead of demuxer_, so it is destroyed after it. On failure the source stays
// owned here, which lets OpenByName still ask the download for its error.
HRESULT WmvMedia::Start(std::unique_ptr<asf::AsfSource> source, bool headerOnly)
{
    source_ = std::move(source);
    const HRESULT hr = HResultFromAsf(headerOnly ? demuxer_.OpenHeader(source_.get())
                                                 : demuxer_.Open(source_.get()));
    // Live() reads the parsed header, so success is tested first. A download that is not cheap to
    // seek is judged later, in OpenByName.
    if (SUCCEEDED(hr) && !headerOnly && !Live() && source_->CanSeekCheaply()) {
        JudgeDeclaredDuration();
    }
    return hr;
}

void WmvMedia::JudgeDeclaredDuration()
{
    // A file's end costs one read. A download's costs two requests (there and back to the
    // start), so only a header whose send duration does not bear out its play duration pays
    // them; a server that grants no ranges leaves the header's figure to the application.
    const asf::AsfHeader& header = Header();
    // Both figures are unsigned 64-bit header values; capping them first keeps the signed cast
    // from turning a huge one negative.
    const double declared = RefTimeToSeconds(static_cast<std::int64_t>(
        std::min<uint64_t>(header.Duration(), kLatestRefTime)));
    const double sent = RefTimeToSeconds(static_cast<std::int64_t>(
        std::min<uint64_t>(header.sendDuration, kLatestRefTime)));
    // A source that seeks cheaply is measured whatever the header says. Another must be able to
    // jump, and the header's two durations must disagree; a send duration of 0 proves nothing, so
    // it is measured too.
    if (!source_->CanSeekCheaply() &&
        (!source_->CanJump() || (sent > 0 && !DeclaredDurationAbsurd(declared, sent, false) &&
                                 !DeclaredDurationShort(declared, sent)))) {
        return;
    }
    uint64_t end = 0;
    uint64_t size = 0;
    // True when fewer bytes are there than the header states, such as 6,000,000 present of
    // 10,000,000 declared. An unknown size counts as not cut short.
    const bool cutShort = source_->KnownSize(&size) && size < header.fileSize;
    if (demuxer_.DataEndTime(&end) != asf::AsfError::kOk) {
        return;
    }
    const double inData = RefTimeToSeconds(static_cast<std::int64_t>(end));
    if (DeclaredDurationAbsurd(declared, inData, cutShort) ||
        DeclaredDurationShort(declared, inData)) {
        demuxer_.TakeDuration(end);
    }
}

HRESULT WmvMedia::CheckName(const WCHAR* name)
{
    if (name == nullptr || *name == 0) {
        return E_INVALIDARG;
    }
    std::wstring scheme;
    if (HasScheme(name, &scheme) && scheme != L"file" && scheme != L"http" &&
        scheme != L"https" && scheme != L"mms") {
        return NS_E_UNKNOWN_PROTOCOL;
    }
    return S_OK;
}

bool WmvMedia::IsNetworkName(const WCHAR* name)
{
    std::wstring scheme;
    return name != nullptr && HasScheme(name, &scheme) &&
           (scheme == L"http" || scheme == L"https" || scheme == L"mms");
}

// Only a plain read failure is replaced by the network's code; a parse error keeps its own mapping
// even on a download.
HRESULT WmvMedia::ReadFailure(asf::AsfError e) const
{
    if (e == asf::AsfError::kReadFailed && http_ != nullptr && FAILED(http_->Failure())) {
        return http_->Failure();
    }
    return HResultFromAsf(e);
}

HRESULT WmvMedia::OpenByName(const WCHAR* name, DWORD access, DWORD share,
                             const WmvNetOptions& net, std::unique_ptr<WmvMedia>* out,
                             bool headerOnly)
{
    if (name == nullptr || *name == 0) {
        return E_INVALIDARG;
    }
    auto media = std::make_unique<WmvMedia>();
    const std::wstring text(name);
    std::wstring scheme;
    HRESULT hr;
    if (HasScheme(text, &scheme) && scheme != L"file") {
        if (scheme != L"http" && scheme != L"https" && scheme != L"mms") {
            return NS_E_UNKNOWN_PROTOCOL;
        }
        auto http = std::make_unique<WmvHttpSource>();
        hr = http->Open(text, net);
        if (FAILED(hr)) {
            return hr;
        }
        media->protocol_ = http->Secure() ? L"https" : L"http";
        // Taken before the move below; the object itself stays alive in source_, even when Start
        // fails.
        media->http_ = http.get();
        hr = media->Start(std::move(http), headerOnly);
        if (SUCCEEDED(hr) && media->Live()) {
            media->http_->SetLive();
        } else if (SUCCEEDED(hr) && !headerOnly && media->source_->CanJump()) {
            media->JudgeDeclaredDuration();
        }
        // E_ABORT is passed on as it is, whatever the download recorded.
        if (FAILED(hr) && hr != E_ABORT && FAILED(media->http_->Failure())) {
            hr = media->http_->Failure();  // the network's reason, not the parser's
        }
    } else {
        std::wstring path = text;
        if (scheme == L"file") {
            path = text.substr(5);
            while (path.size() > 2 && path[0] == L'/' && path[1] == L'/') {
                path = path.substr(2);
            }
        }
        auto file = std::make_unique<WmvFileSource>();
        hr = file->Open(path.c_str(), access, share);
        if (FAILED(hr)) {
            return hr;
        }
        hr = media->Start(std::move(file), headerOnly);
    }
    if (SUCCEEDED(hr)) {
        *out = std::move(media);
    }
    return hr;
}

HRESULT WmvMedia::OpenStream(IStream* stream, std::unique_ptr<WmvMedia>* out)
{
    if (stream == nullptr) {
        return E_INVALIDARG;
    }
    auto media = std::make_unique<WmvMedia>();
    const HRESULT hr = media->Start(std::make_unique<WmvStreamSource>(stream));
    if (SUCCEEDED(hr)) {
        *out = std::move(media);
    }
    return hr;
}

void WmvMedia::Progress(uint64_t* bytes, unsigned* percent) const
{
    if (http_ != nullptr) {
        http_->Progress(bytes, percent);
        return;
    }
    *bytes = 0;
    // The result is ignored, since the zero already stored serves for an unknown size.
    source_->KnownSize(bytes);
    *percent = 100;
}

void WmvMedia::Abort()
{
    if (http_ != nullptr) {
        http_->Abort();
    }
}

}  // namespace orvane::wmv
