// The program's settings as the readers ask them, read at the moment they ask.
#include "player/core/playback/ProgramReaderNeeds.h"

#include "player/core/playback/SingleOpenFile.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/settings/PlayOutput.h"
#include "player/core/settings/Sett.h"

namespace {

// Bundles the engine, the file registry and a settings adapter for whoever makes the readers. The
// adapter stores no values itself and looks them up each time it is asked.
class ProgramReaderSettings final : public IReaderSettings {
public:
    PlayOutput Output() override { return StoredPlayOutput(); }
    std::wstring Networking() override
    {
        const TypedValue& networking = AppSettings().Item(SETT_Networking);
        // An absent setting and a null string both end as empty text.
        const wchar_t* text = networking.IsPresent() ? networking.GetStringValue() : nullptr;
        return text != nullptr ? text : L"";
    }
    bool DropScriptStream() override
    {
        const TypedValue& noScript = AppSettings().Item(SETT_DownNoScriptStream);
        // Only a stored 1 drops the script stream; absent or any other value keeps it.
        return noScript.IsPresent() && noScript.GetInt(0) == 1;
    }
};

}  // namespace

ReaderNeeds ProgramReaderNeeds()
{
    static ProgramReaderSettings settings;
    return ReaderNeeds{VideoEngine(), &GetSOF(), &settings};
}
