// Cards that stand in the view over a level or a screen: the pause dialog, the level-won panel
// and the confirm card. They keep their place in the view wherever it scrolls, so on the touch
// layout's narrow view no button lies off screen.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/kind.hpp"

namespace quillo {

inline constexpr double kCardWidth = 320;

struct CardPlace {
    double x, y;
};

// Centred across the view, 64 below its top: (240, 64) on the desktop's 800-wide view.
CardPlace cardPlace(Game& g);
// Moves the card to its place in the view and its buttons with it, keeping their offsets.
void keepCardInView(Game& g, Entity& card, std::initializer_list<KindName> buttonKinds);
// The same for a card that keeps the place in the view it was opened at.
void keepCardInView(Game& g, Entity& card, CardPlace inView, std::initializer_list<KindName> buttonKinds);

// A small question with Yes and No. Yes does what the card was opened for; No closes it.
struct ConfirmVars : KindVars {
    std::string question;
    std::string action;
    double viewx = 0, viewy = 0;  // where it stands in the view, which it keeps as the view scrolls
};
enum class ConfirmAction { ClearProgress, EndGame };
// Opens the card at (x, y) unless one is open already.
void openConfirm(Game& g, double x, double y, const std::string& question, ConfirmAction action);

Kind confirmKind();
Kind confirmYesKind();
Kind confirmNoKind();

}  // namespace quillo
