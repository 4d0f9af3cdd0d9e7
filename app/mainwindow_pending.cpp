// The start-up and closing steps of the two plug-in bindings. Empty until
// they are filled in.
#include "mainwindow.h"

void TPendForm::startEmbeddedPreview()
{
}

void TPendForm::applyInterfaceDescription()
{
}

// FormClose: destroys the embedded preview.
void TPendForm::destroyEmbeddedPreview()
{
}

// FormDestroy: frees the preview binding.
void TPendForm::freePreviewBinding()
{
}
