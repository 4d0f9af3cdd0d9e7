#include "databasewriter.h"

#include "tablewriter.h"

#include <connection.h>

#include <QDir>

DatabaseWriter::DatabaseWriter(db::Connection &connection, QString workDir)
    : m_connection(connection)
    , m_workDir(std::move(workDir))
{
}

QString DatabaseWriter::createDico()
{
    return QStringLiteral(
        "CREATE TABLE dico ("
        "ortho VARCHAR(40) NOT NULL, lemme VARCHAR(40) NOT NULL, cgram VARCHAR(10) NOT NULL, "
        "genre VARCHAR(4) NOT NULL, nbsyll SMALLINT NOT NULL, nbanag SMALLINT NOT NULL, freq FLOAT NOT NULL, "
        "PH VARCHAR(25) NOT NULL, definition TEXT, etymologie TEXT, expression TEXT, synonyme TEXT, "
        "approchant TEXT, homonyme TEXT, antonyme TEXT, nblettre SMALLINT NOT NULL, "
        "nbrime SMALLINT NOT NULL, mot VARCHAR(40) NOT NULL, KEY ortho (ortho)"
        ") ENGINE=MyISAM DEFAULT CHARSET=latin1");
}

QString DatabaseWriter::createAnagrammes()
{
    return QStringLiteral("CREATE TABLE anagrammes (ortho VARCHAR(40) NOT NULL, liste TEXT, KEY ortho (ortho)) "
                          "ENGINE=MyISAM DEFAULT CHARSET=latin1");
}

QString DatabaseWriter::createCitations()
{
    return QStringLiteral("CREATE TABLE citations (genre VARCHAR(50), rubrique VARCHAR(100), citation TEXT, "
                          "auteur VARCHAR(100)) ENGINE=MyISAM DEFAULT CHARSET=latin1");
}

bool DatabaseWriter::write(const DictionaryBuilder &builder, QString *error)
{
    QDir().mkpath(m_workDir);
    const QString dicoPath = QDir(m_workDir).absoluteFilePath(QStringLiteral("dico.tsv"));
    const QString anaPath = QDir(m_workDir).absoluteFilePath(QStringLiteral("anagrammes.tsv"));
    const QString citPath = QDir(m_workDir).absoluteFilePath(QStringLiteral("citations.tsv"));
    {
        TableWriter w(dicoPath);
        if (!w.open(error))
            return false;
        for (const WordRow &r : builder.rows())
            w.writeRow(builder.dicoFields(r));
        w.close();
    }
    {
        TableWriter w(anaPath);
        if (!w.open(error))
            return false;
        QStringList words = builder.anagramTable().keys();
        words.sort();
        for (const QString &word : words)
            w.writeRow({word, builder.anagramTable().value(word)});
        w.close();
    }
    {
        TableWriter w(citPath);
        if (!w.open(error))
            return false;
        for (const DictionaryBuilder::Citation &c : builder.citations())
            w.writeRow({c.genre, c.rubrique, c.citation, c.auteur});
        w.close();
    }
    auto load = [](const QString &path, const QString &table) {
        QString p = path;
        p.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        p.replace(QLatin1String("'"), QLatin1String("\\'"));
        return QStringLiteral("LOAD DATA INFILE '%1' INTO TABLE %2 CHARACTER SET latin1").arg(p, table);
    };
    try {
        m_connection.execute(QStringLiteral("DROP DATABASE IF EXISTS dictionnaire"));
        m_connection.execute(QStringLiteral("CREATE DATABASE dictionnaire CHARACTER SET latin1"));
        m_connection.execute(QStringLiteral("USE dictionnaire"));
        m_connection.execute(createDico());
        m_connection.execute(createAnagrammes());
        m_connection.execute(createCitations());
        for (const char *t : {"dico", "anagrammes"})
            m_connection.execute(QStringLiteral("ALTER TABLE %1 DISABLE KEYS").arg(QLatin1String(t)));
        m_connection.execute(load(dicoPath, QStringLiteral("dico")));
        m_connection.execute(load(anaPath, QStringLiteral("anagrammes")));
        m_connection.execute(load(citPath, QStringLiteral("citations")));
        for (const char *t : {"dico", "anagrammes"})
            m_connection.execute(QStringLiteral("ALTER TABLE %1 ENABLE KEYS").arg(QLatin1String(t)));
        m_connection.execute(QStringLiteral("FLUSH TABLES"));
    } catch (const db::DatabaseError &e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}
