// The markup tree builder: tokens to objects, blank collapsing, property elements, markup
// extensions and value conversion. Nesting and text length are bounded, so hostile text ends
// with an error rather than exhausting the stack or memory.
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"

#include "toolkit/markup/builder/CUTKMarkupParser.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/CUTKMarkupInputElement.h"
#include "toolkit/markup/elements/CUTKMarkupStyle.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupColor.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

#include <string_view>

namespace {

// Resource keys may themselves be extensions; deeper nesting is refused.
constexpr int kMaxExtensionDepth = 8;

// The values are the first index into m_pSystemColors, and kSystemColorTables, being last, is the
// number of tables. A new table goes before it and needs its own case in GetSystemColorObject.
enum SystemColorTable { kBrushes, kColors, kBrushKeys, kColorKeys, kSystemColorTables };

// No length test is needed: compare clamps the range to the text, so a text shorter than the
// prefix simply compares unequal.
bool StartsWith(const std::u16string& text, const char16_t* prefix)
{
    return text.compare(0, MarkupStrLen(prefix), prefix) == 0;
}

// The size test must come first. With a shorter text, text.size() - n would wrap around to a huge
// position and compare would throw.
bool EndsWith(const std::u16string& text, const char16_t* suffix)
{
    const std::size_t n = MarkupStrLen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

}  // namespace

// ---- property elements and system colour keys -----------------------------------------------

MARKUP_IMPLEMENT_TYPE(CUTKMarkupObjectProperty, CUTKMarkupObject, nullptr, nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupColorKey, CUTKMarkupObject, nullptr, nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupBrushKey, CUTKMarkupObject, nullptr, nullptr)

CUTKMarkupObjectProperty::~CUTKMarkupObjectProperty() = default;

// Hands the reference to the caller and leaves the holder empty, so the value outlives the
// property element that HandleTagEnd then drops.
CUTKMarkupObject* CUTKMarkupObjectProperty::DetachValue() noexcept { return m_pValue.Detach(); }

// Content becomes the value itself if it is of the property's value type or a string; a later one
// of these replaces an earlier. Anything else is added as content to the value already held, or to
// a new object of the value type. So a collection property can be written as a bare list of items:
// the first item creates the collection and the next ones join it.
void CUTKMarkupObjectProperty::SetContentObject(CUTKMarkupBuilder* builder,
                                                CUTKMarkupObject* content)
{
    if (m_pProperty == nullptr || content == nullptr) {
        CUTKMarkupObject::SetContentObject(builder, content);
        return;
    }
    CUTKMarkupType* valueType = m_pProperty->GetValueType();
    // A string is accepted whatever the value type is, and is passed on unconverted to the
    // parent's SetPropertyObject when the element closes.
    if (content->IsKindOf(valueType) || MarkupCast<CUTKMarkupString>(content) != nullptr) {
        m_pValue = UTKAdoptRef(content);
        return;
    }
    if (m_pValue != nullptr) {
        m_pValue->SetContentObject(builder, content);
        return;
    }
    if (!m_pScratch) {
        CUTKMarkupContextBase* context = builder ? builder->GetContext() : nullptr;
        m_pScratch = UTKAdoptRef(context != nullptr ? context->CreateMarkupObject(valueType)
                                                    : valueType->CreateInstance());
        if (!m_pScratch) {
            MarkupThrowError(u"Cannot add content to an object of type '%ls'",
                             {valueType->GetTypeName()});
        }
    }
    // The scratch object becomes the value only after it has accepted the content. If it throws,
    // GetPropertyValue() still reports no value.
    m_pScratch->SetContentObject(builder, content);
    m_pValue = std::move(m_pScratch);
}

// Keys compare by index, not identity, so two separately created keys for one colour are equal.
// The type test comes first because the cast depends on it, and it keeps a brush key with the same
// index from matching.
bool CUTKMarkupColorKey::IsEqual(const CUTKMarkupObject* other) const
{
    return other != nullptr && other->GetType() == GetType() &&
           static_cast<const CUTKMarkupColorKey*>(other)->m_index == m_index;
}

bool CUTKMarkupBrushKey::IsEqual(const CUTKMarkupObject* other) const
{
    return other != nullptr && other->GetType() == GetType() &&
           static_cast<const CUTKMarkupBrushKey*>(other)->m_index == m_index;
}

// ---- the builder ----------------------------------------------------------------------------

CUTKMarkupTreeBuilder::CUTKMarkupTreeBuilder(CUTKMarkupContextBase* context)
    : CUTKMarkupBuilder(context)
{
}

CUTKMarkupTreeBuilder::~CUTKMarkupTreeBuilder() { ReleaseAll(); }

// Drops everything a parse holds, both before a new parse and after a failed one. The system
// colour table and m_errorText are left alone, which lets Parse set the error text before or after
// calling this.
void CUTKMarkupTreeBuilder::ReleaseAll()
{
    // Taken out before they go: a release may reach back into the builder.
    CUTKRef<CUTKMarkupObject> objects[] = {std::move(m_pPending), std::move(m_pPopped),
                                           std::move(m_pRoot)};
    for (CUTKRef<CUTKMarkupObject>& object : objects) {
        object.Reset();
    }
    // Open elements go from the innermost outwards, and each leaves the vector before its
    // reference is dropped at the end of the loop body, so a release that reaches back finds a
    // consistent stack.
    while (!m_stack.empty()) {
        const CUTKRef<CUTKMarkupObject> object = std::move(m_stack.back());
        m_stack.pop_back();
    }
    m_text.clear();
    m_bPendingBlank = false;
}

// Drives the tokenizer until its end token and returns the root, whose reference the caller then
// owns. On failure it returns null with the reason in m_errorText. The handlers report errors by
// throwing; the catch blocks below turn these into text and release the partial tree.
CUTKMarkupObject* CUTKMarkupTreeBuilder::Parse(CUTKMarkupParser* parser)
{
    ReleaseAll();
    m_errorText.clear();
    // SkipToFirstTag also returns false for an empty or all-blank source, so those end with this
    // same message.
    if (parser == nullptr || !parser->SkipToFirstTag()) {
        m_errorText = u"Data at the root level is invalid";
        return nullptr;
    }
    try {
        for (bool done = false; !done;) {
            switch (parser->GetNextToken()) {
            case markupTokenError:
                // The tokenizer's message is passed as an argument, not as the format, so a
                // percent sign in it has no effect. The case has no break because the throw ends
                // it.
                MarkupThrowError(u"%ls", {parser->GetTokenText()});
            case markupTokenEnd:
                if (!m_stack.empty()) {
                    MarkupThrowError(u"Unexpected end of file has occurred. The following "
                                     u"elements are not closed: '%ls'",
                                     {m_stack.back()->GetTagName()});
                }
                // Reached when the source has a "<" but no element, for example just a comment.
                if (!m_pRoot) {
                    MarkupThrowError(u"Root element is missing");
                }
                done = true;
                break;
            case markupTokenTagStart:
                HandleTagStart(parser);
                break;
            case markupTokenAttribute:
                HandleAttribute(parser);
                break;
            case markupTokenWord:
                HandleWord(parser);
                break;
            case markupTokenSpace:
                // A blank is only noted here, so a run of them counts once. Whether it becomes a
                // space depends on what follows: HandleWord, FlushText and HandleTagEnd each
                // decide differently.
                m_bPendingBlank = true;
                break;
            case markupTokenTagEnd:
                HandleTagEnd(parser);
                break;
            default:
                // Comments, CDATA sections and processing instructions add nothing.
                break;
            }
        }
    } catch (CUTKMarkupBuilderException* e) {
        m_errorText = MarkupFormat(u"%s. Line %i, position %i",
                                   {e->GetMessageText(), parser->GetLine() + 1,
                                    parser->GetPosition() + 1});
        e->Delete();
        ReleaseAll();
        return nullptr;
    } catch (CUTKMarkupExceptionBase* e) {
        // Another exception from an object (an invalid argument): the same end.
        e->Delete();
        EndOnUnexpectedError(parser);
        return nullptr;
    } catch (...) {
        // Another of the platform's simple exceptions (a resource, memory): the same end.
        if (!MarkupFreeCaughtSimpleException()) {
            // An exception that is not one of the platform's is passed on to the caller. Objects
            // still held are released by the destructor or by the next Parse.
            throw;
        }
        EndOnUnexpectedError(parser);
        return nullptr;
    }

    // The end token was accepted only with m_pRoot set, so root is not null. From here the local
    // reference owns the tree and frees it if the type test fails.
    CUTKRef<CUTKMarkupObject> root = std::move(m_pRoot);
    // A UI element is the only kind of root.
    if (!root->IsKindOf(CUTKMarkupUIElement::GetClassType())) {
        m_errorText = u"Root element have to be 'CUTKMarkupUIElement' type";
        return nullptr;
    }
    // Styles are applied once the whole tree stands, not while elements are still being opened and
    // filled.
    MarkupApplyStyles(root);
    return root.Detach();
}

void CUTKMarkupTreeBuilder::EndOnUnexpectedError(CUTKMarkupParser* parser)
{
    m_errorText = MarkupFormat(u"%s. Line %i, position %i",
                               {u"Unexpected error", parser->GetLine() + 1,
                                parser->GetPosition() + 1});
    ReleaseAll();
}

// Creates the object for a start tag and pushes it on the stack. It is not attached to its parent
// yet; HandleTagEnd does that once the object is complete.
void CUTKMarkupTreeBuilder::HandleTagStart(CUTKMarkupParser* parser)
{
    // m_pRoot is set when the outermost element closes, so an empty stack with a root means a
    // second top-level element.
    if (m_stack.empty() && m_pRoot) {
        MarkupThrowError(u"There are multiple root elements");
    }
    if (!m_stack.empty()) {
        // Text collected so far belongs before the new child, so it has to reach the parent first
        // to keep the content in document order.
        FlushText();
    }
    if (static_cast<int>(m_stack.size()) >= kMarkupMaxOpenElements) {
        MarkupThrowError(u"More than %i elements are open", {kMarkupMaxOpenElements});
    }
    const std::u16string_view name = parser->GetTagName();
    CUTKRef<CUTKMarkupObject> object;
    // A dot marks a property element: "Button.Background" is split at the first dot into type
    // "Button" and property "Background". With no open element there is nothing to own the
    // property, so object stays null and ends in the error below, as does an unknown type or one
    // that yields no instance.
    const std::size_t dot = name.find(u'.');
    if (dot != std::u16string_view::npos) {
        CUTKMarkupType* type = CUTKMarkupType::FindType(name.substr(0, dot));
        CUTKMarkupDependencyProperty* property =
            type ? CUTKMarkupDependencyProperty::FindProperty(type, name.substr(dot + 1))
                 : nullptr;
        if (property != nullptr && !m_stack.empty()) {
            object = UTKAdoptRef(new CUTKMarkupObjectProperty(property));
        }
    } else if (CUTKMarkupType* type = CUTKMarkupType::FindType(name)) {
        object = UTKAdoptRef(GetContext() != nullptr ? GetContext()->CreateMarkupObject(type)
                                                   : type->CreateInstance());
    }
    if (!object) {
        MarkupThrowError(u"The tag '%ls' does not exist in XML namespace",
                         {parser->GetTagName()});
    }
    // HandleTagEnd compares this name with the end tag, and the error for unclosed elements prints
    // it.
    object->SetTagName(parser->GetTagName());
    m_stack.push_back(std::move(object));
}


void CUTKMarkupTreeBuilder::HandleAttribute(CUTKMarkupParser* parser)
{
    if (m_stack.empty()) {
        MarkupThrowError(u"Unexpected error");
    }
    const char16_t* name = parser->GetAttributeName();
    // The prefix test covers both "xmlns" and forms such as "xmlns:x". Namespace declarations are
    // skipped without looking up a property.
    if (std::u16string_view(name).substr(0, 5) == u"xmlns") {
        return;
    }
    CUTKMarkupObject* element = m_stack.back();
    CUTKMarkupDependencyProperty* property = FindPropertyByName(element->GetType(), name);
    if (property == nullptr) {
        MarkupThrowError(u"The property '%ls' does not exist in XML namespace", {name});
    }
    const std::u16string_view text(parser->GetTokenText(),
                                   static_cast<std::size_t>(parser->GetTokenTextLength()));
    CUTKRef<CUTKMarkupObject> value;
    // A leading "{}" escapes the brace: "{}{a}" gives the plain string "{a}". Otherwise "{" starts
    // an extension, which is passed on without its opening brace but with the closing one, as
    // ResolveExtension expects.
    if (text.substr(0, 2) == u"{}") {
        value = UTKAdoptRef(
            CUTKMarkupString::CreateValue(text.data() + 2, static_cast<int>(text.size() - 2)));
    } else if (text.substr(0, 1) == u"{") {
        value = ResolveExtension(std::u16string(text.substr(1)));
    }
    // Plain text comes here, and so does an extension that resolved to null; the latter falls back
    // to the attribute text as written.
    if (!value) {
        value = UTKAdoptRef(
            CUTKMarkupString::CreateValue(text.data(), static_cast<int>(text.size())));
    }
    // The member owns the value during the call, so if the element throws, ReleaseAll frees it.
    // After success it is detached, not released, because the reference now belongs to the
    // element.
    m_pPending = std::move(value);
    element->SetPropertyObject(this, property, m_pPending.Get());
    static_cast<void>(m_pPending.Detach());  // the element took it
}

// Appends to the collected text, refusing anything beyond kMarkupMaxValueLength before the buffer
// grows; a text of exactly that length is accepted.
void CUTKMarkupTreeBuilder::AppendText(const char16_t* text, std::size_t length)
{
    if (m_text.size() + length > kMarkupMaxValueLength) {
        MarkupThrowError(u"The attribute value or text is longer than %i characters",
                         {static_cast<int>(kMarkupMaxValueLength)});
    }
    // The 256 spare characters save a reallocation for every word. With 100 characters in a full
    // buffer, a word of 5 reserves 361.
    if (m_text.capacity() < m_text.size() + length) {
        m_text.reserve(m_text.size() + length + 256);
    }
    m_text.append(text, length);
}

void CUTKMarkupTreeBuilder::HandleWord(CUTKMarkupParser* parser)
{
    if (m_stack.empty()) {
        MarkupThrowError(u"Data at the root level is invalid");
    }
    // The noted blank becomes one space only if text or content precedes it, so leading blanks
    // vanish: "  a   b" is collected as "a b". The content test keeps the space before text that
    // follows a child element.
    if (m_bPendingBlank && (!m_text.empty() || m_stack.back()->HasContentObject())) {
        AppendText(u" ", 1);
    }
    m_bPendingBlank = false;
    AppendText(parser->GetTokenText(), static_cast<std::size_t>(parser->GetTokenTextLength()));
}

// Passes m_pPending to the target. The member keeps ownership until the call returns, so an
// exception leaves the object to ReleaseAll instead of leaking it.
void CUTKMarkupTreeBuilder::GiveContent(CUTKMarkupObject* target)
{
    target->SetContentObject(this, m_pPending);
    static_cast<void>(m_pPending.Detach());  // the target took it
}

// Called before a child element opens, with at least one element on the stack. Unlike at an end
// tag, a trailing blank is kept, because the child follows it: "Hello <b>" gives the parent "Hello
// ".
void CUTKMarkupTreeBuilder::FlushText()
{
    CUTKMarkupObject* element = m_stack.back();
    if (!m_text.empty()) {
        if (m_bPendingBlank) {
            AppendText(u" ", 1);
        }
        m_pPending = UTKAdoptRef(
            CUTKMarkupString::CreateValue(m_text.c_str(), static_cast<int>(m_text.size())));
        m_text.clear();
        m_bPendingBlank = false;
        // With no text, a blank matters only between two pieces of content, and only if the
        // element allows white space; it then becomes a string of one space. A blank before the
        // first child is dropped.
        GiveContent(element);
    } else if (m_bPendingBlank && element->HasContentObject() &&
               element->AllowWhiteSpaceContent()) {
        m_bPendingBlank = false;
        m_pPending = UTKAdoptRef(CUTKMarkupString::CreateValue(u" ", 1));
        GiveContent(element);
    }
    // Clearing the flag also discards a blank that was not used, so it does not carry over into
    // the child.
    m_text.clear();
    m_bPendingBlank = false;
}

void CUTKMarkupTreeBuilder::HandleTagEnd(CUTKMarkupParser* parser)
{
    if (m_stack.empty()) {
        MarkupThrowError(u"Unexpected end tag");
    }
    // Once popped, the element is held by m_pPopped, where ReleaseAll finds it if a later step
    // throws, and the top of the stack is its parent.
    m_pPopped = std::move(m_stack.back());
    m_stack.pop_back();
    if (m_pPopped->GetTagName() != parser->GetTagName()) {
        MarkupThrowError(u"The '%ls' start tag does not match the end tag of '%ls'",
                         {m_pPopped->GetTagName(), parser->GetTagName()});
    }
    if (!m_text.empty()) {
        // A pending blank is not added here: trailing blanks disappear.
        m_pPending = UTKAdoptRef(
            CUTKMarkupString::CreateValue(m_text.c_str(), static_cast<int>(m_text.size())));
        m_text.clear();
        m_bPendingBlank = false;
        GiveContent(m_pPopped);
    }
    m_text.clear();
    m_bPendingBlank = false;

    // A property element is not content. Its value, which may be the text handed over just above,
    // goes to the parent's property, and the holder itself is discarded. An empty one is an error.
    if (auto* holder = MarkupCast<CUTKMarkupObjectProperty>(m_pPopped)) {
        if (holder->GetPropertyValue() == nullptr) {
            MarkupThrowError(u"'%ls' property does not have a value",
                             {holder->GetProperty()->GetName()});
        }
        // The property and value are taken out before the holder is reset, since they cannot be
        // read from it afterwards.
        CUTKMarkupDependencyProperty* property = holder->GetProperty();
        m_pPending = UTKAdoptRef(holder->DetachValue());
        m_pPopped.Reset();  // the property element
        if (m_stack.empty()) {
            MarkupThrowError(u"Unexpected error");
        }
        m_stack.back()->SetPropertyObject(this, property, m_pPending);
        static_cast<void>(m_pPending.Detach());  // the element took it
        return;
    }
    if (m_stack.empty()) {
        m_pRoot = std::move(m_pPopped);
        return;
    }
    // The parent receives the child only now, with its attributes and content in place, so objects
    // are attached from the innermost outwards.
    m_stack.back()->SetContentObject(this, m_pPopped);
    static_cast<void>(m_pPopped.Detach());  // the parent took it
}

// Takes the text after the opening brace and dispatches on the exact prefix, including its single
// blank. An unknown extension throws; null comes back only when a system colour object could not
// be made. ResolveResource calls this again for a key that is itself an extension.
CUTKRef<CUTKMarkupObject> CUTKMarkupTreeBuilder::ResolveExtension(const std::u16string& expression)
{
    // The test for empty must come first, because back() on an empty string is undefined.
    if (expression.empty() || expression.back() != u'}') {
        MarkupThrowError(u"Markup extension expressions must end with '}'");
    }
    const std::u16string body = expression.substr(0, expression.size() - 1);
    if (StartsWith(body, u"x:Type ")) {
        const std::u16string name = body.substr(7);
        CUTKMarkupType* type = CUTKMarkupType::FindType(name.c_str());
        if (type == nullptr) {
            MarkupThrowError(u"Cannot find type '%ls'", {name});
        }
        // The caller holds the type beside the registry.
        return UTKHoldRef<CUTKMarkupObject>(type);
    }
    if (StartsWith(body, u"x:Static ")) {
        const std::u16string member = body.substr(9);
        static const struct {
            const char16_t* ending;
            int table;
        } kEndings[] = {{u"Color", kColors},
                        {u"Brush", kBrushes},
                        {u"ColorKey", kColorKeys},
                        {u"BrushKey", kBrushKeys}};
        // "SystemColors." has 13 characters. For "SystemColors.WindowBrushKey", 27 long, the
        // ending "BrushKey" takes 8, leaving 27 - 13 - 8 = 6 for the name "Window". An ending that
        // matches cannot reach back over the dot, so the subtraction stays non-negative.
        if (member.size() >= 20 && StartsWith(member, u"SystemColors.")) {
            for (const auto& e : kEndings) {
                if (!EndsWith(member, e.ending)) {
                    continue;
                }
                const std::size_t nameLength = member.size() - 13 - MarkupStrLen(e.ending);
                const int index = FindSystemColorIndex(member.c_str() + 13,
                                                       static_cast<int>(nameLength));
                if (index != kMarkupSystemColorNotFound) {
                    return GetSystemColorObject(e.table, index);
                }
                // No text can end in two of these endings ("ColorKey" does not end in "Color"), so
                // an unknown name gains nothing from trying the rest.
                break;
            }
        }
        MarkupThrowError(u"Cannot find the static member  '%ls'", {member});
    }
    if (StartsWith(body, u"StaticResource ")) {
        return ResolveResource(body.substr(15));
    }
    if (StartsWith(body, u"DynamicResource ")) {
        // A dynamic resource is looked up once, here, exactly like a static one; the result does
        // not follow later changes to the dictionary.
        return ResolveResource(body.substr(16));
    }
    MarkupThrowError(u"The tag '%ls' does not exist in XML namespace", {body});
}

// Resolves a key in the elements open at this moment, so a resource must already have been set on
// one of them. The key may be plain text, text escaped with "{}", or another extension, as in
// "{StaticResource {x:Static SystemColors.WindowBrushKey}}", where each level strips its own
// closing brace.
CUTKRef<CUTKMarkupObject> CUTKMarkupTreeBuilder::ResolveResource(const std::u16string& keyText)
{
    std::size_t start = 0;
    while (start < keyText.size() &&
           (keyText[start] == u'\n' || keyText[start] == u'\r' || keyText[start] == u' ')) {
        ++start;
    }
    const std::u16string text = keyText.substr(start);
    CUTKRef<CUTKMarkupObject> key;
    if (StartsWith(text, u"{}")) {
        key = UTKAdoptRef(
            CUTKMarkupString::CreateValue(text.c_str() + 2, static_cast<int>(text.size() - 2)));
    } else if (StartsWith(text, u"{")) {
        // The depth is tested before it is raised, so eight nested keys are resolved and a ninth
        // is refused.
        if (m_extensionDepth >= kMaxExtensionDepth) {
            MarkupThrowError(u"Markup extensions are nested more than %i deep",
                             {kMaxExtensionDepth});
        }
        ++m_extensionDepth;
        try {
            key = ResolveExtension(text.substr(1));
        } catch (...) {
            // The counter must be restored on failure too: ReleaseAll does not reset it, and a
            // raised count would shrink the limit for the next parse with this builder.
            --m_extensionDepth;
            throw;
        }
        --m_extensionDepth;
    }
    if (!key) {
        key = UTKAdoptRef(CUTKMarkupString::CreateValue(text.c_str(), static_cast<int>(text.size())));
    }
    // The search runs from the innermost open element outwards, so the nearest definition wins.
    // For a property element it looks into the value collected so far, which lets an entry refer
    // to one that precedes it in the same dictionary.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        CUTKMarkupObject* open = *it;
        CUTKMarkupObject* found = nullptr;
        if (auto* holder = MarkupCast<CUTKMarkupObjectProperty>(open)) {
            found = MarkupFindResource(holder->GetPropertyValue(), key.Get());
        } else if (MarkupCast<CUTKMarkupInputElement>(open) != nullptr ||
                   MarkupCast<CUTKMarkupStyle>(open) != nullptr) {
            found = MarkupFindResource(open, key.Get());
        }
        if (found != nullptr) {
            // The caller holds it beside the dictionary.
            return UTKHoldRef(found);
        }
    }
    // System keys are tried after the open elements, so a resource stored under such a key takes
    // precedence over the system colour.
    if (auto* colorKey = MarkupCast<CUTKMarkupColorKey>(key.Get())) {
        return GetSystemColorObject(kColors, colorKey->GetIndex());
    }
    if (auto* brushKey = MarkupCast<CUTKMarkupBrushKey>(key.Get())) {
        return GetSystemColorObject(kBrushes, brushKey->GetIndex());
    }
    MarkupThrowError(u"Cannot find resource named '%ls'. Resource names are case sensitive",
                     {text});
}

// Returns the shared object for one table and index, made on first request and kept as long as the
// builder. Repeated references in the markup therefore get the same object, and a colour is read
// from the system once per entry. Values out of range give null.
CUTKRef<CUTKMarkupObject> CUTKMarkupTreeBuilder::GetSystemColorObject(int table, int index)
{
    if (index < 0 || index >= 31 || table < 0 || table >= kSystemColorTables) {
        return nullptr;
    }
    if (m_pSystemColors == nullptr) {
        m_pSystemColors = std::make_unique<CUTKRef<CUTKMarkupObject>[][31]>(kSystemColorTables);
    }
    CUTKRef<CUTKMarkupObject>& entry = m_pSystemColors[table][index];
    if (!entry) {
        switch (table) {
        case kColors:
            entry = UTKAdoptRef(new CUTKMarkupColor(MarkupGetSystemColor(index)));
            break;
        case kColorKeys:
            entry = UTKAdoptRef(new CUTKMarkupColorKey(index));
            break;
        case kBrushKeys:
            entry = UTKAdoptRef(new CUTKMarkupBrushKey(index));
            break;
        case kBrushes: {
            // A solid brush of the colour, made by its type like any tag.
            CUTKMarkupType* type = CUTKMarkupSolidColorBrush::GetClassType();
            entry = UTKAdoptRef(type->CreateInstance());
            // If no instance could be made the entry stays null, so null is returned and the next
            // request tries again.
            if (entry) {
                entry->SetValue(CUTKMarkupDependencyProperty::FindProperty(type, u"Color"),
                                new CUTKMarkupColor(MarkupGetSystemColor(index)));
            }
            break;
        }
        default:
            break;
        }
    }
    // The result is a copy of the reference, so the caller can give its own away while the table
    // keeps the object.
    return entry;
}


CUTKMarkupObject* CUTKMarkupTreeBuilder::ParseText(CUTKMarkupContextBase* context,
                                                   const char16_t* text)
{
    // A null text is not an error: the context is told of the start, but its last error stays as
    // it was. An empty text differs, as it is parsed and fails for lack of a root.
    if (text == nullptr) {
        if (context != nullptr) {
            context->OnParseStart();
        }
        return nullptr;
    }
    return ParseText(context, text, text + MarkupStrLen(text));
}

// Parses the range with a tokenizer and builder that live for this call, so the source need not
// outlive it. The caller owns the returned root.
CUTKMarkupObject* CUTKMarkupTreeBuilder::ParseText(CUTKMarkupContextBase* context,
                                                   const char16_t* begin, const char16_t* end)
{
    if (context != nullptr) {
        context->OnParseStart();
        // Cleared up front so that a null begin, which returns before any parsing, does not leave
        // an older error behind.
        context->SetLastError(std::u16string());
    }
    if (begin == nullptr) {
        return nullptr;
    }
    CUTKMarkupParser parser;
    parser.SetSource(begin, end);
    CUTKMarkupTreeBuilder builder(context);
    CUTKMarkupObject* root = builder.Parse(&parser);
    if (context != nullptr) {
        // After a successful parse the builder's text is empty, so the context's last error also
        // tells success from failure.
        context->SetLastError(builder.GetErrorText());
    }
    return root;
}
