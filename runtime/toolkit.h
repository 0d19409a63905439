// Setting the toolkit up for the windows, once, before any window exists.
#pragma once

class QApplication;

namespace rudizer {

// Accessibility for our labels and the quit rule.
void SetUpToolkit(QApplication& app);

}  // namespace rudizer
