// The review front end with the Qt window: the review core reports to it from the first check
// run on, and the window opens modally once that run has completed.
#pragma once

#include "review/UReviewFrontEnd.h"

#include <memory>

namespace Ryvel::Ui {

// aOwner, when not null, is the QWidget that owns the review window. Null when no window can
// open (no QApplication can be made). While the front end lives, messages of the plug-in are
// shown in message boxes.
std::unique_ptr<IReviewFrontEnd> CreateWindowFrontEnd(void* aOwner);

} // namespace Ryvel::Ui
