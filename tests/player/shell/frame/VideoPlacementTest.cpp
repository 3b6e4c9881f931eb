// Which video each window shows for every layout and presentation: both videos (or none) in the
// user's layout; a single video, camera or screen by its stream number, alone in the view in
// every layout, the second pane closed; a layout out of range shows nothing.
#include "player/shell/frame/VideoPlacement.h"

#include "player/core/playback/PlaybackController.h"
#include "player/shell/frame/VideoLayout.h"
#include "tests/player/core/SourceDoubles.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr VideoSource kNone = VideoSource::None;
constexpr VideoSource kCamera = VideoSource::Camera;
constexpr VideoSource kScreen = VideoSource::Screen;

TEST(VideoPlacement, OneVideoFillsTheViewInEveryLayout)
{
    const struct {
        int layout;
        bool camera;
        bool screen;
        int shown;
        VideoSource view;
        VideoSource panel;
        bool panelShown;
    } cases[] = {
        // Both videos: the user's layout as it is.
        {0, true, true, 0, kCamera, kNone, false},
        {1, true, true, 1, kScreen, kNone, false},
        {2, true, true, 2, kCamera, kScreen, true},
        {3, true, true, 3, kCamera, kScreen, true},
        // Nothing open, or sound only: the layout's windows, empty.
        {3, false, false, 3, kCamera, kScreen, true},
        {1, false, false, 1, kScreen, kNone, false},
        // The camera alone (or a screen recorded as stream 2): in the view, the pane closed.
        {0, true, false, 0, kCamera, kNone, false},
        {1, true, false, 0, kCamera, kNone, false},
        {2, true, false, 0, kCamera, kNone, false},
        {3, true, false, 0, kCamera, kNone, false},
        // The screen alone (its stream numbered otherwise).
        {0, false, true, 1, kScreen, kNone, false},
        {1, false, true, 1, kScreen, kNone, false},
        {2, false, true, 1, kScreen, kNone, false},
        {3, false, true, 1, kScreen, kNone, false},
        // A layout out of range: no window gets a video, unless there is one video.
        {7, true, true, 7, kNone, kNone, false},
        {-1, false, false, -1, kNone, kNone, false},
        {7, false, true, 1, kScreen, kNone, false},
    };
    for (const auto& c : cases) {
        const VideoPlacement p = PlaceVideos(c.layout, PresentationVideos{c.camera, c.screen});
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << ", camera " << c.camera
                                        << ", screen " << c.screen);
        EXPECT_EQ(p.layout, c.shown);
        EXPECT_EQ(p.view, c.view);
        EXPECT_EQ(p.panel, c.panel);
        EXPECT_EQ(p.panelShown, c.panelShown);
    }
}

// What is open, with the format texts of its camera and screen streams.
template <class Double>
class FormatSource final : public Double {
public:
    FormatSource(std::wstring camera, std::wstring screen)
        : m_camera(std::move(camera)), m_screen(std::move(screen))
    {
    }
    StreamFormat GetStreamFormat(StreamKind stream) override
    {
        StreamFormat format;
        format.name = stream == StreamKind::Camera   ? m_camera
                      : stream == StreamKind::Screen ? m_screen
                                                     : std::wstring();
        return format;
    }

private:
    std::wstring m_camera;
    std::wstring m_screen;
};

// A stream names an absent stream "-", a file leaves it empty: either way the video is not
// there, and the one video there fills the view.
TEST(VideoPlacement, TheOpenSourcesVideosWhicheverReaderReadsThem)
{
    struct Restore {
        ~Restore()
        {
            PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(nullptr);
            PlaybackTestAccess(ThePlayback()).ReplaceNetReader(nullptr);
        }
    } restore;
    EXPECT_FALSE(OpenPresentationVideos().camera) << "nothing open";
    EXPECT_FALSE(OpenPresentationVideos().screen);

    PlaybackTestAccess(ThePlayback()).ReplaceNetReader(NetReaderOwner(
        new FormatSource<playertest::StreamDouble>(L"-", L"Windows Media Video 9")));
    PresentationVideos videos = OpenPresentationVideos();
    EXPECT_FALSE(videos.camera) << "a stream without a camera";
    EXPECT_TRUE(videos.screen);
    EXPECT_EQ(PlaceVideos(3, videos).view, kScreen);
    EXPECT_FALSE(PlaceVideos(3, videos).panelShown);

    PlaybackTestAccess(ThePlayback()).ReplaceNetReader(nullptr);
    PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(std::make_unique<FormatSource<playertest::FileDouble>>(
        L"Windows Media Video 9", L""));
    videos = OpenPresentationVideos();
    EXPECT_TRUE(videos.camera);
    EXPECT_FALSE(videos.screen) << "a file without a screen";
    EXPECT_EQ(PlaceVideos(1, videos).view, kCamera);
}

}  // namespace
