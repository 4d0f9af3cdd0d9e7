#pragma once

// Margins and page size of a preview window in hundredths of a millimetre,
// as held by its page-setup dialog.
struct PageSetupValues
{
    int marginLeft = 2500;
    int marginTop = 2500;
    int marginRight = 2500;
    int marginBottom = 2500;
    int pageWidth = 21000;
    int pageHeight = 29700;
    bool operator==(const PageSetupValues &) const = default;
};
