// Routed event descriptors and handler tables.
#include "toolkit/markup/object/CUTKMarkupRoutedEvent.h"

#include "toolkit/markup/object/CUTKMarkupString.h"

#include <memory>

// Describes routed events and maps each event to the delegates that handle it. An event is entered
// into the property map as a property with a string value, and its flags live in the metadata. A
// handler table keeps one list per event, which Add fills, Find looks up and Invoke runs in the
// order of adding.
CUTKMarkupRoutedEvent::CUTKMarkupRoutedEvent(const char16_t* name, CUTKMarkupType* ownerType,
                                             CUTKMarkupPropertyMetadata* metadata)
    : CUTKMarkupDependencyProperty(name, CUTKMarkupString::GetClassType(), ownerType, metadata,
                                   -1)
{
}

CUTKMarkupRoutedEvent* CUTKMarkupRoutedEvent::RegisterRoutedEvent(const char16_t* name,
                                                                  unsigned flags,
                                                                  CUTKMarkupType* ownerType)
{
    // Without flags there is no metadata at all, which IsBubbling reads as not bubbling.
    auto* metadata = flags != 0 ? new CUTKMarkupPropertyMetadata(nullptr, flags) : nullptr;
    auto* event = new CUTKMarkupRoutedEvent(name, ownerType, metadata);
    EnterIntoMap(event);
    return event;
}

bool CUTKMarkupRoutedEvent::IsBubbling() const noexcept
{
    const CUTKMarkupPropertyMetadata* metadata = GetMetadata();
    return metadata != nullptr && metadata->HasFlag(Bubble);
}

CUTKMarkupEventHandlerTable::~CUTKMarkupEventHandlerTable() = default;

void CUTKMarkupEventHandlerTable::Add(const CUTKMarkupRoutedEvent* event,
                                      CUTKRef<CUTKMarkupDelegate> taken)
{
    // An empty holder is dropped here, so Invoke can call each stored handler without a null test.
    if (!taken) {
        return;
    }
    for (auto& entry : m_entries) {
        if (entry.first == event) {
            entry.second.push_back(std::move(taken));
            return;
        }
    }
    m_entries.emplace_back(event, std::vector<CUTKRef<CUTKMarkupDelegate>>{});
    m_entries.back().second.push_back(std::move(taken));
}

const std::vector<CUTKRef<CUTKMarkupDelegate>>* CUTKMarkupEventHandlerTable::Find(
    const CUTKMarkupRoutedEvent* event) const
{
    // Events are matched by address, not by name. The returned pointer is borrowed and may dangle
    // after an Add that grows m_entries.
    for (const auto& entry : m_entries) {
        if (entry.first == event) {
            return &entry.second;
        }
    }
    return nullptr;
}

bool CUTKMarkupEventHandlerTable::Invoke(const CUTKMarkupRoutedEvent* event,
                                         CUTKMarkupInputElement* sender,
                                         CUTKMarkupRoutedEventArgs* args) const
{
    const std::vector<CUTKRef<CUTKMarkupDelegate>>* handlers = Find(event);
    if (handlers == nullptr || handlers->empty()) {
        return false;
    }
    // A handler may add handlers: run over a held copy of the list as it is now.
    const std::vector<CUTKRef<CUTKMarkupDelegate>> current = *handlers;
    for (CUTKMarkupDelegate* handler : current) {
        handler->Invoke(sender, args);
    }
    // True says that handlers ran, not what they did with args. Handlers added meanwhile run from
    // the next Invoke on.
    return true;
}
