// The product's window icon, drawn at the sizes a window manager asks for.
#pragma once

class QIcon;

namespace Ryvel::Ui {

// A check mark on a blue ground at 16, 24, 32 and 48 pixels.
QIcon ProductIcon();

} // namespace Ryvel::Ui
