// The palettes the dialogs are drawn and checked in: Fusion's own light one,
// or a dark one built on the same roles, as dark desktop themes set them.
#pragma once

#include <QPalette>
#include <string>

class QStyle;

// "light" or "dark".
QPalette themePalette(const std::string& theme, QStyle& style);
