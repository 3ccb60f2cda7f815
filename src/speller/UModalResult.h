// How a modal dialog of the addendums ended.
#pragma once

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };
