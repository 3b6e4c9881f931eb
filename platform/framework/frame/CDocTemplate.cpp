// Document templates: doc strings, document and frame creation, file-type matching.
#include "platform/framework/frame/CDocTemplate.h"

#include "platform/framework/frame/CDocument.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "platform/framework/frame/CView.h"

// Builds documents and their frames from runtime classes and rates how well a file suits the
// template. How open documents are stored is left to derived classes: the walks here go through
// GetFirstDocPosition and GetNextDoc, while the base class only maintains each document's pointer
// back to its template. LoadTemplate must run before the doc strings are of use, because matching
// by extension reads them. A new frame receives its document and view class through a create
// context.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                           CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // Strings already loaded are kept, so calling this again is harmless.
    if (m_strDocStrings.IsEmpty()) {
        m_strDocStrings.LoadString(m_nIDResource);
    }
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    rString.Empty();
    // The enum value is the index of the part in the string, so the enum order must match the
    // resource text: filterExt is 4, the fifth part. An empty part counts as missing.
    return AfxExtractSubString(rString, m_strDocStrings, static_cast<int>(index)) &&
           !rString.IsEmpty();
}

// Sets only the link back to the template. A derived class that keeps a list of documents has to
// extend this and RemoveDocument together.
void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // Also reached from the document's destructor, so by then only the base part of the document
    // is left.
    pDoc->m_pDocTemplate = nullptr;
}

void CDocTemplate::ReleaseDocument(CDocument* pDoc)
{
    // Clearing the link keeps the document's destructor from calling a template that no longer
    // exists.
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr) {
        return nullptr;
    }
    CObject* pObject = m_pDocClass->CreateObject();
    auto* pDoc = dynamic_cast<CDocument*>(pObject);
    if (pDoc == nullptr) {
        // An object of the wrong class is discarded; if creation gave null, the delete does
        // nothing.
        delete pObject;
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == nullptr) {
        return nullptr;
    }
    CObject* pObject = m_pFrameClass->CreateObject();
    auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    return LoadNewFrame(pFrame, pDoc, pOther);
}

CFrameWnd* CDocTemplate::LoadNewFrame(CFrameWnd* pFrame, CDocument* pDoc, CFrameWnd* pOther)
{
    // The context lives on the stack, so it is valid only while LoadFrame runs; views must not
    // keep a pointer to it.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    // A frame that fails to load deletes itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr,
                           &context)) {
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName,
                                                    CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        // Case is ignored, as in Windows file names. Both sides need the same form of path, since
        // "a.txt" does not equal its absolute path.
        if (pDoc != nullptr && pDoc->GetPathName().CompareNoCase(lpszPathName) == 0) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString extensions;
    if (GetDocString(extensions, CDocTemplate::filterExt) && extensions.GetLength() > 0) {
        CString path = lpszPathName;
        const int dot = path.ReverseFind(L'.');
        if (dot >= 0) {
            // The dot stays in the extension: "notes.old.txt" gives ".txt".
            CString ext = path.Mid(dot);
            // The extension list may hold several patterns ("*.a;*.b" or ".a;.b").
            int start = 0;
            while (start <= extensions.GetLength()) {
                int end = extensions.Find(L';', start);
                if (end < 0) {
                    end = extensions.GetLength();
                }
                CString one = extensions.Mid(start, end - start);
                // Removing the star makes "*.txt" and ".txt" compare alike.
                one.TrimLeft(L'*');
                if (!one.IsEmpty() && one.CompareNoCase(ext) == 0) {
                    return yesAttemptNative;
                }
                start = end + 1;
            }
        }
    }
    // A file with an unknown extension, or none, is still accepted, only with a lower rating, so
    // another template that lists the extension wins.
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        // SaveModified gives FALSE when the user cancels or the save fails; the remaining
        // documents are then not asked.
        if (pDoc != nullptr && !pDoc->SaveModified()) {
            return FALSE;
        }
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        if (pDoc != nullptr) {
            // The document may delete itself in this call, so pDoc must not be used afterwards.
            pDoc->OnCloseDocument();
        }
    }
}
