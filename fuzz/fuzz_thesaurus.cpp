// The dictionary builder's thesaurus reader: any text is read, then every
// headword's synonyms are asked for, with and without a word class.

#include "fuzzapp.h"
#include "thesaurusreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzApp::text(data, size);
    ThesaurusReader reader;
    reader.loadFromText(text);
    // The headwords are the first fields of the lines.
    for (const QString &line : text.split(u'\n')) {
        const QString word = line.section(u'|', 0, 0);
        reader.synonyms(word);
        reader.headwordClasses(word);
        reader.synonyms(word, QStringLiteral("NOM"),
                        [](const QString &item, const QString &) { return item.size() % 3 - 1; });
        ThesaurusReader::labelClasses(word);
    }
    return 0;
}
