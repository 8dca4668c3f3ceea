// Names of the kinds, sprites, sounds and fonts of the game as a whole, each declared once; all are checked at start-up.
#pragma once

#include "engine/names.hpp"

namespace quillo::kinds {
inline const Declared<KindName> master{"master"};
}  // namespace quillo::kinds

namespace quillo::fonts {
inline const Declared<FontName> card{"card"};
inline const Declared<FontName> cardheading{"cardheading"};
inline const Declared<FontName> creditsss{"creditsss"};
inline const Declared<FontName> gothic_large{"gothic_large"};
}  // namespace quillo::fonts
