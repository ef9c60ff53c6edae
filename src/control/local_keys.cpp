// LocalKeyActionFor: implementation
#include "control/local_keys.h"

#include "emulation/cztkeys.h"

namespace {
struct LocalKey {
    unsigned Code;  // the whole code: exactly these modifiers
    LocalKeyAction Action;
};

constexpr LocalKey LocalKeys[] = {
    {Key::Shift | Key::PageUp, LocalKeyAction::PageUp},
    {Key::Shift | Key::PageDown, LocalKeyAction::PageDown},
    {Key::Ctrl | Key::Insert, LocalKeyAction::Copy},
    {Key::Shift | Key::Insert, LocalKeyAction::Paste},
};
}  // namespace

LocalKeyAction LocalKeyActionFor(unsigned key, int claimed) {
    if (claimed) return LocalKeyAction::ToHost;
    for (const LocalKey& k : LocalKeys)
        if (k.Code == key) return k.Action;
    return LocalKeyAction::ToHost;
}
