// CUTKMarkupRoutedEvent: the descriptor of an event that elements raise, registered and found
// by name like a property (no value slot). An event is direct (only the handlers of the
// element it is raised on run) or bubbling (then those of every ancestor, until handled).
// CUTKMarkupDelegate is a handler; CUTKMarkupEventHandlerTable an element's handlers.
#pragma once

#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"

#include <utility>
#include <vector>

class CUTKMarkupInputElement;
class CUTKMarkupRoutedEventArgs;

class CUTKMarkupRoutedEvent : public CUTKMarkupDependencyProperty {
public:
    enum RoutingFlags : unsigned { Bubble = 1 };

    // Registers the event under (name, owner type); metadata only for non-zero flags.
    static CUTKMarkupRoutedEvent* RegisterRoutedEvent(const char16_t* name, unsigned flags,
                                                      CUTKMarkupType* ownerType);
    bool IsEvent() const override { return true; }
    bool IsBubbling() const noexcept;

private:
    CUTKMarkupRoutedEvent(const char16_t* name, CUTKMarkupType* ownerType,
                          CUTKMarkupPropertyMetadata* metadata);
};

// A handler object; the context's delegate table names them for event attributes.
class CUTKMarkupDelegate : public CUTKMarkupObject {
public:
    virtual void Invoke(CUTKMarkupInputElement* sender, CUTKMarkupRoutedEventArgs* args) = 0;
};

// The handlers of one element or context: per event, its delegates in the order added, each
// held with one reference.
class CUTKMarkupEventHandlerTable {
public:
    CUTKMarkupEventHandlerTable() = default;
    CUTKMarkupEventHandlerTable(const CUTKMarkupEventHandlerTable&) = delete;
    CUTKMarkupEventHandlerTable& operator=(const CUTKMarkupEventHandlerTable&) = delete;
    ~CUTKMarkupEventHandlerTable();

    // Appends the delegate, keeping the holder's reference; a null one is not added.
    void Add(const CUTKMarkupRoutedEvent* event, CUTKRef<CUTKMarkupDelegate> handler);
    // The event's delegates, or null.
    const std::vector<CUTKRef<CUTKMarkupDelegate>>* Find(const CUTKMarkupRoutedEvent* event) const;
    // Invokes the event's delegates in order (all of them, handled or not); whether any ran.
    bool Invoke(const CUTKMarkupRoutedEvent* event, CUTKMarkupInputElement* sender,
                CUTKMarkupRoutedEventArgs* args) const;

private:
    // Each delegate held once.
    std::vector<std::pair<const CUTKMarkupRoutedEvent*, std::vector<CUTKRef<CUTKMarkupDelegate>>>>
        m_entries;
};
