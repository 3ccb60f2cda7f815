// The progress window in Qt: a small modeless dialog that shows the run's counters and a Cancel
// button. Its logic lives in TProgressDialog; this window only shows what it is told.
#pragma once

#include "model/UProgressDialog.h"

#include <memory>

namespace Ryvel::Ui {

// Null when no window can be shown (no QApplication could be made).
std::unique_ptr<IProgressView> CreateProgressWindow();

} // namespace Ryvel::Ui
