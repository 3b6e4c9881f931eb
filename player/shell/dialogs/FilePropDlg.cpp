// The presentation properties dialog and the texts it shows. The texts are a pure function of
// the facts so that every rounding and every "N/A" can be checked without a window.
#include "player/shell/dialogs/FilePropDlg.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "player/core/playback/WMTag.h"

#include <cmath>
#include <utility>
#include <variant>

namespace {

// Turns the facts of the open file or network stream into display strings and puts them in a
// dialog whose tag fields are read-only. FilePropTexts makes the strings without touching a
// window, taking one branch for a stream and another for a file. OnInitDialog runs the sequence:
// it copies the tags into members, asks the source for its facts, formats them, writes the plain
// fields directly and lets UpdateData move the tag members into their edit controls. The caller
// has to set m_source and m_sourceTags before the dialog is shown, since they are read only there.
constexpr int kTagChars = 255;

std::wstring DurationText(double seconds) { return FormatSecondsText(seconds, 1, 1); }

std::wstring RateText(double bitsPerSecond)
{
    return FormatNewString(L"%i", KbitPerSecond(bitsPerSecond));
}

}  // namespace

// Adding 0.499999 before the truncation rounds to the nearest whole number but sends an exact half
// toward zero: 128600 gives 128.6, then 129.099999, so 129, while 128500 gives 128.999999, so 128.
// Negative rates mirror this.
int KbitPerSecond(double bitsPerSecond)
{
    const double kbit = bitsPerSecond / 1000;
    return static_cast<int>(std::trunc(kbit < 0 ? kbit - 0.499999 : kbit + 0.499999));
}

FilePropTextSet FilePropTexts(const FilePropFacts& facts, const std::wstring& notAvailable)
{
    FilePropTextSet texts;
    for (int i = 0; i < 3; ++i) {
        texts.formats[i] = facts.formats[i].empty() ? L"-" : facts.formats[i];
    }
    // get_if gives null when the facts are not those of a network stream, and the code then falls
    // through to the file branch.
    if (const NetworkFacts* stream = std::get_if<NetworkFacts>(&facts.kind)) {
        // A size over a zero duration gives no rate: the streams' own rates stand in.
        const double bits = stream->size != 0 && stream->duration != 0
                                ? static_cast<double>(stream->size) * 8 / stream->duration
                                : stream->bitrate;
        // The address as a person may see it: a password in it is masked.
        texts.fullPath = MaskURLPassword(stream->url, true);
        texts.fileDate = notAvailable;
        texts.fileDuration = stream->duration == 0 ? notAvailable : DurationText(stream->duration);
        texts.fileSize = stream->size == 0 ? notAvailable : FormatInt64Grouped(stream->size);
        texts.bitRate = RateText(bits);
        texts.currentDuration = notAvailable;
        return texts;
    }
    const FileFacts& file = std::get<FileFacts>(facts.kind);
    // An empty path means there is no file to describe, so the file fields read as not available,
    // yet the current duration below is still shown.
    if (!file.path.empty()) {
        texts.fullPath = file.path;
        texts.fileDate = file.dateText;
        texts.fileSize = file.sizeText;
        texts.fileDuration = DurationText(file.mainDuration);
        // A file the query no longer finds has no size: no rate rather than a rate of 0.
        const bool sizeKnown = !file.sizeText.empty();
        // The duration test also keeps the division from dividing by zero. 1,000,000 bytes over 60
        // seconds make about 133,333 bits per second, shown as 133. If either test fails, bitRate
        // stays an empty string, not the "N/A" text.
        if (file.mainDuration > 0 && sizeKnown) {
            texts.bitRate = RateText(static_cast<double>(file.size) * 8 / file.mainDuration);
        }
    } else {
        texts.fileDate = notAvailable;
        texts.fileSize = notAvailable;
        texts.fileDuration = notAvailable;
        texts.bitRate = notAvailable;
    }
    texts.currentDuration = DurationText(file.shownDuration);
    return texts;
}

IMPLEMENT_DYNAMIC(FilePropDlg, CDialog)

BEGIN_MESSAGE_MAP(FilePropDlg, CDialog)
    ON_BN_CLICKED(IDC_PROP_HELP, OnHelpButton)
END_MESSAGE_MAP()

FilePropDlg::FilePropDlg(CWnd* parent)
    : CDialog(IDD_FILE_PROPERTIES, parent), m_tags(new WMTag)
{
}

// The header only forward-declares WMTag, so the delete has to stand here, where the full type is
// included. The dialog owns m_tags alone, as copying is deleted.
FilePropDlg::~FilePropDlg() { delete m_tags; }

void FilePropDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDV_MaxChars works on the control named by the DDX call just before it, so each pair has to
    // stay together.
    DDX_Text(pDX, IDC_PROP_TITLE, m_title);
    DDV_MaxChars(pDX, m_title, kTagChars);
    DDX_Text(pDX, IDC_PROP_ARTIST, m_artist);
    DDV_MaxChars(pDX, m_artist, kTagChars);
    DDX_Text(pDX, IDC_PROP_ALBUM, m_album);
    DDV_MaxChars(pDX, m_album, kTagChars);
    DDX_Text(pDX, IDC_PROP_YEAR, m_year);
    DDV_MaxChars(pDX, m_year, kTagChars);
    DDX_Text(pDX, IDC_PROP_COMMENT, m_comment);
    DDV_MaxChars(pDX, m_comment, kTagChars);
}

BOOL FilePropDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_sourceTags) {
        m_tags->Assign(*m_sourceTags);
    }
    m_title = m_tags->Text(kTagTitle);
    m_artist = m_tags->Text(kTagArtist);
    m_album = m_tags->Text(kTagAlbum);
    m_year = m_tags->Text(kTagYear);
    m_comment = m_tags->Text(kTagComment);

    const UINT tagIds[] = {IDC_PROP_TITLE, IDC_PROP_ARTIST, IDC_PROP_ALBUM, IDC_PROP_YEAR,
                           IDC_PROP_COMMENT};
    for (UINT id : tagIds) {
        ::SendDlgItemMessageW(m_hWnd, static_cast<int>(id), EM_SETREADONLY, TRUE, 0);
    }

    FilePropFacts facts;
    if (m_source != nullptr) {
        facts = m_source->GetFacts();
    }
    std::wstring notAvailable = LoadResText(IDS_NOT_AVAILABLE);
    // A missing string resource must not leave the unknown fields blank.
    if (notAvailable.empty()) {
        notAvailable = L"N/A";
    }
    const FilePropTextSet texts = FilePropTexts(facts, notAvailable);
    // The table holds pointers into texts, which therefore has to outlive the loop below.
    const std::pair<UINT, const std::wstring*> fields[] = {
        {IDC_PROP_AUDIO_FORMAT, &texts.formats[0]},
        {IDC_PROP_CAMERA_FORMAT, &texts.formats[1]},
        {IDC_PROP_SCREEN_FORMAT, &texts.formats[2]},
        {IDC_PROP_FILE_DATE, &texts.fileDate},
        {IDC_PROP_FILE_SIZE, &texts.fileSize},
        {IDC_PROP_FILE_DURATION, &texts.fileDuration},
        {IDC_PROP_BIT_RATE, &texts.bitRate},
        {IDC_PROP_CURRENT_DURATION, &texts.currentDuration},
    };
    for (const auto& field : fields) {
        ::SetDlgItemTextW(m_hWnd, static_cast<int>(field.first), field.second->c_str());
    }
    // If the control cannot be subclassed, the path is still shown, as plain control text.
    if (m_pathField.SubclassDlgItem(IDC_PROP_PATH, this)) {
        m_pathField.ShowPath(texts.fullPath);
    } else {
        ::SetDlgItemTextW(m_hWnd, static_cast<int>(IDC_PROP_PATH), texts.fullPath.c_str());
    }
    // The tag members were filled after the base OnInitDialog had run, so they need this transfer
    // to reach the controls.
    UpdateData(FALSE);
    ::SetFocus(::GetDlgItem(m_hWnd, IDOK));
    // FALSE tells the dialog manager that the focus has been set already; TRUE would let it move
    // the focus to its default control.
    return FALSE;
}

// Nothing can be changed here: OK ends the dialog exactly as Cancel does.
void FilePropDlg::OnOK() { OnCancel(); }

void FilePropDlg::OnHelpButton() { OnHelp(); }
