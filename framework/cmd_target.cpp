/*
 * Finds the handler for a message and runs it. The virtual GetMessageMap starts the search at the
 * object's most derived table, and the first match wins, so a derived entry hides its base's.
 */
#include "framework/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
// Only the terminator, so a search of the root table ends at once.
const CMessageMapEntry noEntries[] = {{0, 0, 0, nullptr}};
const CMessageMap rootMap = {nullptr, noEntries};
}  // namespace

const CMessageMap* CCmdTarget::GetThisMessageMap() { return &rootMap; }

const CMessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const CMessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, WPARAM wParam) const {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    for (const CMessageMap* map = GetMessageMap(); map; map = map->baseMap ? map->baseMap() : nullptr) {
        for (const CMessageMapEntry* entry = map->entries; entry->handler; ++entry) {
            if (entry->message != message) continue;
            // For example, wParam 0x00000065 is control 101 with code 0, BN_CLICKED.
            if (message == WM_COMMAND && (entry->id != id || entry->code != code)) continue;
            return entry;
        }
    }
    return nullptr;
}

bool CCmdTarget::DispatchMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const CMessageMapEntry* entry = FindMessageEntry(message, wParam);
    // result is left unwritten here, so callers must test the return value first.
    if (!entry) return false;
    result = entry->handler(*this, wParam, lParam);
    return true;
}
