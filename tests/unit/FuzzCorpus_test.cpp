// The inputs the fuzz targets kept (and the small fixtures they started from), replayed
// through the same properties, so a change that breaks one shows up in the normal test run.
#include "core/AppLocale.h"
#include "fuzz/FuzzChecks.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

int Replay(const QStringList& folders, bool (*check)(const QByteArray&))
{
    int files = 0;
    for (const QString& folder : folders) {
        const QDir dir(QStringLiteral(FITORA_TEST_DATA "/") + folder);
        for (const QFileInfo& fi : dir.entryInfoList(QDir::Files)) {
            QFile f(fi.filePath());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fi.filePath().toStdString();
            EXPECT_TRUE(check(f.readAll())) << fi.filePath().toStdString();
            ++files;
        }
    }
    return files;
}

TEST(FuzzCorpus, ProjectFiles)
{
    SetUserLocale(QLocale::c());
    EXPECT_GT(
        Replay({QStringLiteral("project"), QStringLiteral("../../fuzz/corpus/project")}, FuzzChecks::ProjectBytes), 20);
}

TEST(FuzzCorpus, ImportFiles)
{
    SetUserLocale(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_GT(Replay({QStringLiteral("import"), QStringLiteral("../../fuzz/corpus/import")}, FuzzChecks::ImportBytes),
              10);
}

} // namespace
