// The start-up and closing steps of the two plug-in bindings. Empty until
// they are filled in.
#include "mainwindow.h"

#include "plugins/interfacebinding.h"

void TPendForm::startEmbeddedPreview()
{
}

// Start-up step 8: the interface plug-in applies "Lexiscan.xml" from the
// program's folder. A description that cannot be read ends the start-up.
void TPendForm::applyInterfaceDescription()
{
    ::applyInterfaceDescription(this);
}

// FormClose: destroys the embedded preview.
void TPendForm::destroyEmbeddedPreview()
{
}

// FormDestroy: frees the preview binding.
void TPendForm::freePreviewBinding()
{
}
