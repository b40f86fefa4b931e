#include "model/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The catalogues installed in the application, found again by name: the application owns them,
// so they live exactly as long as the texts they translate.
constexpr const char* kProgramCatalogue = "FitoraProgramCatalogue";
constexpr const char* kQtCatalogue = "FitoraQtCatalogue";

void RemoveCatalogue(QCoreApplication& app, const char* name)
{
    if (auto* old = app.findChild<QTranslator*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
}

bool InstallCatalogue(QCoreApplication& app, const char* name, const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QLatin1String(name));
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

// The language is the application's, as its installed catalogues are: one per process.
InterfaceLanguage g_language = InterfaceLanguage::Russian;

} // namespace

std::optional<InterfaceLanguage> LanguageOfCode(const QString& code)
{
    if (code == QLatin1String("ru")) return InterfaceLanguage::Russian;
    if (code == QLatin1String("en")) return InterfaceLanguage::English;
    return std::nullopt;
}

QString LanguageCode(InterfaceLanguage language)
{
    return language == InterfaceLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

bool SetInterfaceLanguage(QCoreApplication& app, InterfaceLanguage language)
{
    RemoveCatalogue(app, kProgramCatalogue);
    RemoveCatalogue(app, kQtCatalogue);
    g_language = language;
    if (language == InterfaceLanguage::English)
        return InstallCatalogue(app, kProgramCatalogue, QStringLiteral("fitora_en"), QStringLiteral(":/i18n"));
    return InstallCatalogue(app, kQtCatalogue, QStringLiteral("qt_ru"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

InterfaceLanguage CurrentLanguage() { return g_language; }
