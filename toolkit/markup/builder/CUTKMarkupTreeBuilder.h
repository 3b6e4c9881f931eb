// CUTKMarkupTreeBuilder: builds the tree of markup objects that one token stream describes:
// elements through the type registry and the context, attributes as property values, text as
// content with blanks collapsed, property elements ("Type.Property"), and the markup
// extensions {x:Static}, {StaticResource}, {DynamicResource} and {x:Type}. The first error
// ends the build with "<message>. Line <n>, position <n>" and no tree. CUTKMarkupObjectProperty
// stands for an open property element; CUTKMarkupColorKey and CUTKMarkupBrushKey for system
// colours used as resource keys.
#pragma once

#include "toolkit/markup/object/CUTKMarkupBuilder.h"

#include <memory>
#include <string>
#include <vector>

class CUTKMarkupContextBase;
class CUTKMarkupParser;

class CUTKMarkupObjectProperty : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupObjectProperty() noexcept = default;
    explicit CUTKMarkupObjectProperty(CUTKMarkupDependencyProperty* property) noexcept
        : m_pProperty(property)
    {
    }
    ~CUTKMarkupObjectProperty() override;

    // Content of the property's value type (or a string) becomes the value; further content
    // goes into the value; else a new value of the property's type receives it.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;

    CUTKMarkupDependencyProperty* GetProperty() const noexcept { return m_pProperty; }
    CUTKMarkupObject* GetPropertyValue() const noexcept { return m_pValue.Get(); }
    // Hands the value over (one reference for the caller).
    CUTKMarkupObject* DetachValue() noexcept;

private:
    CUTKMarkupDependencyProperty* m_pProperty = nullptr;
    CUTKRef<CUTKMarkupObject> m_pValue;
    CUTKRef<CUTKMarkupObject> m_pScratch;
};

// A system colour index (0 to 30) as a resource key; without a resource it stands for the
// current system colour.
class CUTKMarkupColorKey : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    explicit CUTKMarkupColorKey(int index = 0) noexcept : m_index(index) {}
    int GetIndex() const noexcept { return m_index; }
    std::size_t GetHashCode() const override { return static_cast<std::size_t>(m_index) + 0x100; }
    bool IsEqual(const CUTKMarkupObject* other) const override;

private:
    int m_index;
};

// The same for a solid brush of the system colour.
class CUTKMarkupBrushKey : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    explicit CUTKMarkupBrushKey(int index = 0) noexcept : m_index(index) {}
    int GetIndex() const noexcept { return m_index; }
    std::size_t GetHashCode() const override { return static_cast<std::size_t>(m_index) + 0x200; }
    bool IsEqual(const CUTKMarkupObject* other) const override;

private:
    int m_index;
};

class CUTKMarkupTreeBuilder : public CUTKMarkupBuilder {
public:
    explicit CUTKMarkupTreeBuilder(CUTKMarkupContextBase* context);
    ~CUTKMarkupTreeBuilder();

    // The root of the tree the text describes (one reference for the caller), or null; the
    // error text of the parse goes to the context (its GetLastError).
    static CUTKMarkupObject* ParseText(CUTKMarkupContextBase* context, const char16_t* text);
    static CUTKMarkupObject* ParseText(CUTKMarkupContextBase* context, const char16_t* begin,
                                       const char16_t* end);

    // The root (one reference for the caller), or null with the error text set.
    CUTKMarkupObject* Parse(CUTKMarkupParser* parser);
    const std::u16string& GetErrorText() const noexcept { return m_errorText; }

private:
    void HandleTagStart(CUTKMarkupParser* parser);
    void HandleAttribute(CUTKMarkupParser* parser);
    void HandleWord(CUTKMarkupParser* parser);
    void HandleTagEnd(CUTKMarkupParser* parser);
    void FlushText();
    void AppendText(const char16_t* text, std::size_t length);
    // Takes the pending value's reference and gives it as content to the object.
    void GiveContent(CUTKMarkupObject* target);
    CUTKRef<CUTKMarkupObject> ResolveExtension(const std::u16string& expression);
    CUTKRef<CUTKMarkupObject> ResolveResource(const std::u16string& keyText);
    // Shared within one build; null when the object cannot be made.
    CUTKRef<CUTKMarkupObject> GetSystemColorObject(int table, int index);
    void ReleaseAll();
    // A build ended by an exception other than its own errors: "Unexpected error" at the
    // parser's position, and nothing kept.
    void EndOnUnexpectedError(CUTKMarkupParser* parser);

    std::u16string m_errorText;
    std::vector<CUTKRef<CUTKMarkupObject>> m_stack;  // innermost last
    CUTKRef<CUTKMarkupObject> m_pRoot;
    std::u16string m_text;
    bool m_bPendingBlank = false;
    // The value being handed to an object: the object takes it when the call returns, and it
    // stays here when the call throws.
    CUTKRef<CUTKMarkupObject> m_pPending;
    // The element popped by an end tag until it has been handed on.
    CUTKRef<CUTKMarkupObject> m_pPopped;
    // Nesting of resource keys that are themselves extensions.
    int m_extensionDepth = 0;
    // Solid brushes, colours, brush keys, colour keys by system colour index.
    std::unique_ptr<CUTKRef<CUTKMarkupObject>[][31]> m_pSystemColors;
};
