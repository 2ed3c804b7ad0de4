/*
 * Enforces project rules on the sources under FINANCE_SOURCE_ROOT. A table of allowed folder
 * includes, read from checks/folder-dependencies.txt, is parsed into FolderRules. Every quoted
 * include in the sources becomes an IncludeEdge, and violations reports the edges the table
 * forbids plus the folders that have no row. upwardRows rejects rows that let a logic folder reach
 * window folders. splicedQuotes flags lines that put a value inside the quotes of a statement, and
 * a last check limits which files may name the password cost header. Each project-wide check has a
 * data-driven test of its helper, run on small inline tables or lines.
 */
#include "common/testmain.h"

#include <QDirIterator>
#include <QMap>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextStream>

namespace {

// Which folders each folder may include; "*" in the set allows every folder.
using FolderRules = QHash<QString, QSet<QString>>;

// One quoted include. For a header named without a folder, target is the including file's own
// folder.
struct IncludeEdge
{
    QString file;   // relative to src/
    QString folder; // the including file's folder
    QString target; // the included header's folder
};

// Strips everything after a '#', splits the rest on whitespace, and takes the first word as the
// folder and the others as the folders it may include. For example, "ledger data   # below it"
// gives ledger → {data}. Problems go to errors, but a row is still stored.
FolderRules parseRules(const QString &text, QStringList *errors)
{
    FolderRules rules;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // A blank line or a comment-only line trims to empty and is skipped.
        const QString line = lines[i].section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        // The line is trimmed, so the first word is never empty.
        QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const QString folder = words.takeFirst();
        // A repeated folder is reported, and the later row's set replaces the earlier one at the
        // insert below.
        if (rules.contains(folder))
            errors->append(QStringLiteral("line %1: %2 has two rows").arg(i + 1).arg(folder));
        if (words.isEmpty())
            errors->append(QStringLiteral("line %1: %2 names no folders ('-' for none)")
                               .arg(i + 1)
                               .arg(folder));
        QSet<QString> allowed;
        for (const QString &word : std::as_const(words)) {
            // "-" only marks a row as deliberately empty: "data -" stores an empty set, and "-
            // data" stores {data}.
            if (word != QLatin1String("-"))
                allowed.insert(word);
        }
        rules.insert(folder, allowed);
    }
    return rules;
}

// Every edge that leaves its folder and that the rules do not allow, as readable lines; and
// every folder with sources that has no row.
QStringList violations(const FolderRules &rules, const QList<IncludeEdge> &edges)
{
    QStringList found;
    QSet<QString> unlisted;
    for (const IncludeEdge &edge : edges) {
        // Folders without a row are collected once each and not judged edge by edge.
        if (!rules.contains(edge.folder)) {
            unlisted.insert(edge.folder);
            continue;
        }
        const QSet<QString> &allowed = rules.value(edge.folder);
        // Folders match only exactly, so a subfolder is a folder of its own. With the row "ledger
        // data", ledger may not include ledger/ui unless that folder is listed.
        if (edge.target == edge.folder || allowed.contains(QStringLiteral("*"))
            || allowed.contains(edge.target))
            continue;
        found.append(QStringLiteral("%1 includes %2/…, but %3 may not depend on %2")
                         .arg(edge.file, edge.target, edge.folder));
    }
    // Sorted because QSet iteration order is unspecified, which keeps the report stable between
    // runs.
    QStringList missing(unlisted.cbegin(), unlisted.cend());
    missing.sort();
    for (const QString &folder : std::as_const(missing))
        found.append(QStringLiteral("%1 has no row in the table").arg(folder));
    return found;
}

// A folder with no "ui" or "app" part holds logic, which links without Qt Gui and Widgets;
// the table may let it include no window folder, nor everything.
bool isLogicFolder(const QString &folder)
{
    // "ui" and "app" must be whole path parts: "data/ui", "upgrader/app" and "app/platform" are
    // window folders, while "ledger" and "checks" are logic folders.
    const QStringList parts = folder.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral("ui")) && !parts.contains(QStringLiteral("app"));
}

// Rows of the table that let a logic folder include windows, as readable lines.
QStringList upwardRows(const FolderRules &rules)
{
    QStringList found;
    for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
        // Rows of window folders may include anything; only rows of logic folders are checked.
        if (!isLogicFolder(it.key()))
            continue;
        for (const QString &target : it.value()) {
            // "*" counts as upward, because it would let a logic folder include windows too; the
            // row "checks *" is reported.
            if (target == QLatin1String("*") || !isLogicFolder(target))
                found.append(QStringLiteral("%1 may include %2").arg(it.key(), target));
        }
    }
    // QHash iteration order varies, so the lines are sorted to keep the report stable.
    found.sort();
    return found;
}

// The quoted includes of every source file under root. A header named without a folder
// lives beside the file that includes it.
QList<IncludeEdge> includeEdges(const QString &root)
{
    // Matches only quoted includes at a line start, allowing spaces around '#'; angle-bracket
    // includes are ignored. MultilineOption makes '^' match at each line.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QList<IncludeEdge> edges;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened contributes no edges and raises no error.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString relative = QDir(root).relativeFilePath(path);
        // A file directly in the root gets the folder ".".
        const QString folder = QFileInfo(relative).path();
        const QString text = QString::fromUtf8(file.readAll());
        auto matches = include.globalMatch(text);
        while (matches.hasNext()) {
            const QString header = matches.next().captured(1);
            // The header path is taken as written, not resolved. "ledger/ui/x.h" gives
            // "ledger/ui", and "x.h" gives "." before it is replaced by the including folder.
            const QString target = QFileInfo(header).path();
            edges.append({relative, folder, target == QLatin1String(".") ? folder : target});
        }
    }
    return edges;
}

// Lines that put a value between the quotes of a statement's text, by argument ('%1') or by
// concatenation ("… = '" + name + "'"): a name with a ' would change the statement.
QStringList splicedQuotes(const QString &fileName, const QString &text)
{
    // Three alternatives: a quote followed by '%' and a digit (an argument inside quotes), a quote
    // that closes a literal and is followed by '+', or '+' followed by a literal that opens with a
    // quote. "from t_%1" has no quote before '%', and ":p4" has no quote at all, so neither
    // matches.
    static const QRegularExpression spliced(
        QStringLiteral("'%[0-9]|'\"\\s*\\+|\\+\\s*\"'"));
    QStringList found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Lines are checked one at a time, so a splice split across lines goes unseen. Hits are
    // reported as file:line with a 1-based line number.
    for (int i = 0; i < lines.size(); ++i) {
        if (spliced.match(lines[i]).hasMatch())
            found.append(QStringLiteral("%1:%2: %3").arg(fileName).arg(i + 1).arg(lines[i].trimmed()));
    }
    return found;
}

// Returns an empty string both for a file that cannot be opened and for an empty file.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The project's table of allowed folder dependencies; a table that cannot be read is an error.
FolderRules projectRules(QStringList *errors)
{
    const QString table =
        readText(QStringLiteral(FINANCE_SOURCE_ROOT) + QStringLiteral("/checks/folder-dependencies.txt"));
    // An empty result from readText covers both an unreadable and an empty table. Parsing still
    // runs, so the caller gets one error list.
    if (table.isEmpty())
        errors->append(QStringLiteral("the table of folder dependencies could not be read"));
    return parseRules(table, errors);
}

// Every source file's text by its path below src/.
QMap<QString, QString> sourceTexts()
{
    // The QMap keeps paths sorted, so failures are listed in path order. An unreadable file maps
    // to empty text.
    const QString root = QStringLiteral(FINANCE_SOURCE_ROOT);
    QMap<QString, QString> texts;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        texts.insert(QDir(root).relativeFilePath(path), readText(path));
    }
    return texts;
}

} // namespace

class tst_Checks : public QObject
{
    Q_OBJECT
private slots:
    void rulesFindForbiddenEdges_data();
    void rulesFindForbiddenEdges();
    void sourceFoldersDependOneWay();
    void upwardRowsAreFound_data();
    void upwardRowsAreFound();
    void noLogicFolderMayIncludeWindows();
    void splicedValuesAreRecognised_data();
    void splicedValuesAreRecognised();
    void noStatementInTheSourcesSplicesAValue();
    void onlyTestsLowerThePasswordCost();
};

void tst_Checks::rulesFindForbiddenEdges_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("own folder") << "ledger" << "ledger" << true;
    QTest::newRow("listed below") << "ledger" << "data" << true;
    QTest::newRow("up into a feature") << "data" << "ledger" << false;
    QTest::newRow("logic into its windows") << "ledger" << "ledger/ui" << false;
    QTest::newRow("feature into the shell") << "ledger/ui" << "app/ui" << false;
    QTest::newRow("shell into a feature") << "app/ui" << "ledger/ui" << true;
    // "billing" has no row, so the edge is reported as an unlisted folder and counts as not
    // allowed.
    QTest::newRow("folder without a row") << "billing" << "data" << false;
}

void tst_Checks::rulesFindForbiddenEdges()
{
    QFETCH(QString, folder);
    QFETCH(QString, target);
    QFETCH(bool, allowed);

    QStringList errors;
    // The table gives data no dependencies, lets ledger use data, lets ledger/ui use ledger and
    // data, and lets app/ui use everything.
    const FolderRules rules = parseRules(QStringLiteral("data -\n"
                                                        "ledger data   # below it\n"
                                                        "ledger/ui ledger data\n"
                                                        "app/ui *\n"),
                                         &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // Builds a single edge from an invented file in the folder; it is allowed exactly when nothing
    // is reported.
    const QStringList found = violations(rules, {{folder + QStringLiteral("/x.cpp"), folder, target}});
    QCOMPARE(found.isEmpty(), allowed);
}

void tst_Checks::sourceFoldersDependOneWay()
{
    QStringList errors;
    const FolderRules rules = projectRules(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));

    const QList<IncludeEdge> edges = includeEdges(QStringLiteral(FINANCE_SOURCE_ROOT));
    // With a wrong root there would be no edges, and the test would pass for nothing; more than
    // 100 edges shows the sources were actually read.
    QVERIFY2(edges.size() > 100, "the sources were not found");
    const QStringList found = violations(rules, edges);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void tst_Checks::upwardRowsAreFound_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("upward");
    QTest::newRow("logic on logic") << "ledger masterdata data" << false;
    QTest::newRow("logic on its windows") << "reminder data reminder/ui" << true;
    QTest::newRow("logic on shared windows") << "upgrader data data/ui" << true;
    QTest::newRow("logic on everything") << "checks *" << true;
    QTest::newRow("windows on windows") << "query/ui ledger/ui ledger data" << false;
    // "upgrader/app" has an "app" part, so it is a window folder and may include windows.
    QTest::newRow("program entry on windows") << "upgrader/app upgrader/ui upgrader data/ui" << false;
    QTest::newRow("shell on everything") << "app *" << false;
    QTest::newRow("shell stand-ins on logic") << "app/platform data" << false;
}

void tst_Checks::upwardRowsAreFound()
{
    QFETCH(QString, row);
    QFETCH(bool, upward);
    QStringList errors;
    const FolderRules rules = parseRules(row, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // Each row is parsed as a whole table on its own.
    QCOMPARE(!upwardRows(rules).isEmpty(), upward);
}

// A program's entry point that needs its windows sits in a folder of its own, so no logic
// folder has to be allowed its windows.
void tst_Checks::noLogicFolderMayIncludeWindows()
{
    QStringList errors;
    const FolderRules rules = projectRules(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // Requires the upgrader row, so the check cannot pass merely because the logic folder of
    // interest is absent from the table.
    QVERIFY2(rules.contains(QStringLiteral("upgrader")), "the table has no row for the tool's logic");
    const QStringList found = upwardRows(rules);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void tst_Checks::splicedValuesAreRecognised_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("spliced");
    QTest::newRow("argument between quotes") << R"("   and b.item_type_cd = '%2'")" << true;
    QTest::newRow("concatenated") << R"(QStringLiteral("where name = '") + name + "'")" << true;
    QTest::newRow("bound") << R"("   and b.item_type_cd = :p4")" << false;
    QTest::newRow("constant between quotes") << R"("select 'ZQ_03' as cyc_unit")" << false;
    // The quote-free "%1" in a table name is not treated as a splice.
    QTest::newRow("table name argument") << R"("from t_%1 where %1_date between :p2 and :p3")" << false;
}

void tst_Checks::splicedValuesAreRecognised()
{
    QFETCH(QString, line);
    QFETCH(bool, spliced);
    QCOMPARE(!splicedQuotes(QStringLiteral("x.cpp"), line).isEmpty(), spliced);
}

void tst_Checks::noStatementInTheSourcesSplicesAValue()
{
    const QMap<QString, QString> sources = sourceTexts();
    // Same guard as for the edges: an empty map would otherwise pass.
    QVERIFY2(sources.size() > 100, "the sources were not found");
    QStringList found;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        found += splicedQuotes(it.key(), it.value());
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// The cheap hash exists for throw-away test ledgers; a program that could select it would
// store passwords that are quick to guess.
void tst_Checks::onlyTestsLowerThePasswordCost()
{
    // The header is searched as a plain substring of each file's text, so any mention counts, an
    // include or otherwise.
    const QString header = QStringLiteral("data/passwordhashcost.h");
    const QStringList allowed = {header, QStringLiteral("data/passwordhash.cpp")};
    const QMap<QString, QString> sources = sourceTexts();
    QVERIFY2(sources.size() > 100, "the sources were not found");
    QStringList found;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        if (!allowed.contains(it.key()) && it.value().contains(header))
            found.append(it.key());
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

FINANCE_TEST_OBJECT(tst_Checks)
#include "tst_checks.moc"
