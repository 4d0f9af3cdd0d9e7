#pragma once

#include <QtGlobal>

class TApercus;

// Preview handles: ids that map back to live preview windows. An id is never
// given out twice, so a handle of a freed window finds nothing.
namespace PreviewHandles {
quintptr add(TApercus *window);
void remove(quintptr handle);
TApercus *find(quintptr handle);
} // namespace PreviewHandles
