// The program's life settings over its settings and speed list.
#include "player/core/document/ProgramLifeSettings.h"

#include "player/core/playback/SpeedPlay.h"
#include "player/core/settings/PlayParams.h"

namespace {

class ProgramLife final : public ILifeSettings {
public:
    bool RetainSpeed() override { return GetRetainSpeedSetting() != FALSE; }
    double NormalSpeed() override { return TheSpeedList().NormalSpeed(); }
};

}  // namespace

ILifeSettings& ProgramLifeSettings()
{
    static ProgramLife settings;
    return settings;
}
