// The about box: product name, version and a few facts about the machine.
#pragma once

class QWidget;

namespace Ryvel::Ui {

// The product name as the about box shows it.
inline constexpr const char* AboutProductName = "Veskora Ryvel Spell Checker (Russian)";

// Shows the about box modally, owned by aOwner (may be null), until the user presses OK.
void ShowAboutBox(QWidget* aOwner);

} // namespace Ryvel::Ui
