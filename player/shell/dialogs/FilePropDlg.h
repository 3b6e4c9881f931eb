// The read-only "Presentation properties" dialog (template 171): the tags, place, stream formats,
// size, date, durations and bit rate of the open presentation or network stream. The texts come
// from FilePropTexts, a window-free function of the facts; the dialog only gathers the facts and
// shows the texts. OK closes it like Cancel: nothing is read back.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "player/core/playback/PlaybackSource.h"
#include "player/shell/dialogs/PathField.h"

#include <cstdint>
#include <string>

class WMTag;

constexpr UINT IDD_FILE_PROPERTIES = 171;
constexpr UINT IDC_PROP_TITLE = 1215;
constexpr UINT IDC_PROP_ARTIST = 1216;
constexpr UINT IDC_PROP_ALBUM = 1217;
constexpr UINT IDC_PROP_YEAR = 1218;
constexpr UINT IDC_PROP_COMMENT = 1219;
constexpr UINT IDC_PROP_PATH = 1034;
constexpr UINT IDC_PROP_AUDIO_FORMAT = 1252;
constexpr UINT IDC_PROP_CAMERA_FORMAT = 1257;
constexpr UINT IDC_PROP_SCREEN_FORMAT = 1259;
constexpr UINT IDC_PROP_FILE_DATE = 1253;
constexpr UINT IDC_PROP_FILE_SIZE = 1254;
constexpr UINT IDC_PROP_FILE_DURATION = 1258;
constexpr UINT IDC_PROP_BIT_RATE = 1261;
constexpr UINT IDC_PROP_CURRENT_DURATION = 1264;
constexpr UINT IDC_PROP_HELP = 3;
constexpr UINT IDS_NOT_AVAILABLE = 153;

// Tag indices of the metadata block (WM/AlbumTitle, Author, Description, Title, ..., WM/Year).
constexpr int kTagAlbum = 0;
constexpr int kTagArtist = 1;
constexpr int kTagComment = 2;
constexpr int kTagTitle = 3;
constexpr int kTagYear = 5;

// What is known of the open stream: the facts its source gives (PlaybackSource.h).
using FilePropFacts = SourceFacts;

struct FilePropTextSet {
    std::wstring fullPath;
    std::wstring formats[3];  // "-" for a stream that is absent
    std::wstring fileDate;
    std::wstring fileSize;
    std::wstring fileDuration;
    std::wstring bitRate;  // kbit/s
    std::wstring currentDuration;
};

// kbit/s of a bit rate in bits per second: /1000, rounded half-down (0.499999 toward the sign).
int KbitPerSecond(double bitsPerSecond);
// The texts of the dialog; notAvailable stands for a value that is not known ("N/A").
FilePropTextSet FilePropTexts(const FilePropFacts& facts, const std::wstring& notAvailable);

class FilePropDlg : public CDialog {
    DECLARE_DYNAMIC(FilePropDlg)

public:
    explicit FilePropDlg(CWnd* parent = nullptr);
    ~FilePropDlg() override;
    FilePropDlg(const FilePropDlg&) = delete;
    FilePropDlg& operator=(const FilePropDlg&) = delete;

    // Set by the caller before DoModal: what is open and its tags; neither is owned.
    IPlaybackSource* m_source = nullptr;
    const WMTag* m_sourceTags = nullptr;

    CString m_title;
    CString m_artist;
    CString m_album;
    CString m_year;
    CString m_comment;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnHelpButton();
    DECLARE_MESSAGE_MAP()

private:
    WMTag* m_tags;
    PathField m_pathField;
};
