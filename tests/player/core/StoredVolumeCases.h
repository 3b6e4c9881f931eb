// Stored volumes as a user's settings may hold them, with the volume each must play at: kept
// inside 0..1, and the settings' default for one that is no number. The setting is put back
// when the holder ends.
#pragma once

#include "player/core/settings/Sett.h"

#include <limits>

namespace playertest {

struct StoredVolumeCase {
    double stored;
    double played;
};

inline constexpr StoredVolumeCase kStoredVolumeCases[] = {
    {0.5, 0.5},
    {1.5, 1.0},
    {-1, 0},
    {std::numeric_limits<double>::quiet_NaN(), 1.0},
};

class StoredVolumeHolder {
public:
    StoredVolumeHolder()
        : m_value(AppSettings().Item(SETT_PlayVol)),
          m_wasPresent(m_value.IsPresent()),
          m_was(m_value.GetDouble(0.0))
    {
    }
    ~StoredVolumeHolder()
    {
        if (m_wasPresent) {
            m_value.SetDouble(m_was);
        } else {
            m_value.Clear();
        }
    }
    StoredVolumeHolder(const StoredVolumeHolder&) = delete;
    StoredVolumeHolder& operator=(const StoredVolumeHolder&) = delete;

    void Store(double volume) { m_value.SetDouble(volume); }

private:
    TypedValue& m_value;
    bool m_wasPresent;
    double m_was;
};

}  // namespace playertest
