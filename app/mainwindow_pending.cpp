// Handlers written elsewhere: the search, the result grid, the word page,
// the export and the two plug-in bindings. Empty until they are filled in.
#include "mainwindow.h"

void TPendForm::btChercherClick(QObject *)
{
}

void TPendForm::valRechercheChange(QObject *)
{
}

void TPendForm::valPhonetiqueChange(QObject *)
{
}

void TPendForm::btDuplicateClick(QObject *)
{
}

void TPendForm::setupResultGrid()
{
}

void TPendForm::setupWordPage()
{
}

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
