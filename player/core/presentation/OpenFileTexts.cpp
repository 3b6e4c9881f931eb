// The texts of what is open, read through the playback state so that no window names a reader.
#include "player/core/presentation/OpenFileTexts.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"

namespace {

std::wstring ResTextOr(unsigned id, const wchar_t* fallback)
{
    std::wstring text = LoadResText(id);
    return text.empty() ? fallback : text;
}

}  // namespace

BOOL IsOpenFileModified()
{
    // A presentation is only read here: nothing of it is ever changed.
    return FALSE;
}

std::wstring GetOpenFilePath(const PlayerState& state)
{
    IOpenPresentation* file = state.OpenFile();
    return file != nullptr ? file->GetFilePath() : std::wstring();
}

std::wstring GetOpenFileTitle(const PlayerState& state)
{
    IOpenPresentation* file = state.OpenFile();
    return file != nullptr ? file->GetDisplayTitle() : ResTextOr(149, L"No files opened");
}

BOOL OpenFileHasVideo(const PlayerState& state)
{
    IOpenPresentation* file = state.OpenFile();
    return file != nullptr ? file->HasVideo() : FALSE;
}

std::wstring GetFileBaseName(const std::wstring& path)
{
    if (path.empty()) {
        return path;
    }
    const size_t slash = path.rfind(L'\\');
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) {
        name.erase(dot);
    }
    return name;
}

std::wstring UntitledText()
{
    static const std::wstring untitled = ResTextOr(61443, L"Untitled");
    return untitled;
}
