/*
 * Reads a CSV file back through a separate python3 process and returns its rows as lists of
 * strings, so a file the program wrote is checked by an independent parser.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace rekol::test {

// The rows of a CSV file as Python's csv module reads them, as a script or a
// spreadsheet's importer would.
inline QList<QStringList> ReadCsvWithPython(const QString& path)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // A missing python3 is a non-fatal failure; the start then fails too and the result is empty.
    EXPECT_FALSE(python.isEmpty()) << "python3 is needed to read the file back";
    QProcess p;
    // utf-8-sig drops a leading byte order mark, and newline='' lets csv handle line breaks inside
    // quoted fields.
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import csv, json, sys\n"
                                    "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                    "    json.dump(list(csv.reader(f)), sys.stdout)\n"),
                     path});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QList<QStringList> rows;
    // Output that is not a JSON array yields no rows.
    for (const QJsonValue& row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

} // namespace rekol::test
