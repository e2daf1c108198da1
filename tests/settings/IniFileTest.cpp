/*
 * Tests `IniFile`, which reads and writes settings in INI text files in place. Parameterised write
 * cases give the starting bytes, the writes, and the exact bytes that must result. Each case runs
 * both as single `writeString` calls and as one `writeStrings` batch, and is also read back. Read
 * cases cover trimming, quotes, hex numbers, UTF-16, the byte-order mark and defaults. The
 * remaining tests cover failures: read-only files or folders, text that cannot be stored, paths
 * that are no regular file, writes of equal values that must leave the file untouched, and batches
 * that are refused whole. Each test works in a fresh `TempProgramFolder`.
 */
#include "settings/IniFile.h"

#include "platform/errors/Exceptions.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace trelvan {
namespace {

using test::TempProgramFolder;

// Chooses which byte of each UTF-16 code unit comes first in `utf16File`.
enum class ByteOrder { Little, Big };

// The text as a UTF-16 file with its byte-order mark.
QByteArray utf16File(ByteOrder order, const QString& text) {
    // The mark is FF FE for little-endian and FE FF for big-endian; it holds no NUL, so the
    // C-string constructor takes both bytes.
    QByteArray bytes = order == ByteOrder::Little ? "\xff\xfe" : "\xfe\xff";
    // `QString` iterates UTF-16 code units, so a character outside the basic plane, such as the
    // trumpet in a later case, is written as its two surrogate units.
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xff);
        const char high = char(c.unicode() >> 8);
        // For 'ü' (0x00FC), little-endian gives FC 00 and big-endian gives 00 FC.
        bytes.append(order == ByteOrder::Little ? low : high);
        bytes.append(order == ByteOrder::Little ? high : low);
    }
    return bytes;
}

struct Write {
    const char* section;
    const char* key;
    QString value;
};

struct WriteCase {
    const char* name;
    // Kept apart from an empty array so that a case can start with no file at all rather than an
    // empty one.
    std::optional<QByteArray> before; // nullopt: no file yet
    std::vector<Write> writes;
    // The file must hold exactly these bytes after all writes, line ends and encoding included.
    QByteArray after;
};

// Lets googletest print a parameter by its case name instead of dumping its bytes.
void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class IniFileWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniFileWriteTest, LeavesExactlyTheseBytes) {
    const WriteCase& c = GetParam();
    TempProgramFolder folder;
    // Only cases with a `before` get a file, so the nullopt cases test creation.
    if (c.before)
        folder.write("x.INI", *c.before);
    IniFile ini(folder.file("x.INI"));
    for (const Write& w : c.writes)
        ini.writeString(w.section, w.key, w.value);
    // Matched byte for byte. The readback afterwards compares with the trimmed value because reads
    // trim blanks, so " mit Blanks " reads back as "mit Blanks".
    EXPECT_EQ(folder.read("x.INI"), c.after);
    // What was written reads back, whatever the letter case of the names.
    for (const Write& w : c.writes)
        EXPECT_EQ(ini.readString(QString(w.section).toUpper(), QString(w.key).toLower(), "-"),
                  w.value.trimmed());
}

// The same writes as one batch leave the same bytes, and a batch read gives
// what single reads give.
TEST_P(IniFileWriteTest, BatchLeavesTheSameBytes) {
    const WriteCase& c = GetParam();
    TempProgramFolder folder;
    if (c.before)
        folder.write("x.INI", *c.before);
    IniFile ini(folder.file("x.INI"));
    // The same writes, in the same order, collected into one list for `writeStrings`.
    QList<IniFile::Value> values;
    for (const Write& w : c.writes)
        values.append({w.section, w.key, w.value});
    ini.writeStrings(values);
    EXPECT_EQ(folder.read("x.INI"), c.after);

    QList<IniFile::Value> requests = values;
    // A section and key that no case writes, so the batch read also meets a missing value.
    requests.append({"Fehlt", "fehlt", "vorgabe"});
    QStringList expected;
    // Reference results from single `readString` calls, with "vorgabe" as the default.
    for (const IniFile::Value& request : requests)
        expected.append(ini.readString(request.section, request.key, "vorgabe"));
    // In a batch read, each request's value is its default, so all are set to "vorgabe" to match
    // the single reads.
    for (IniFile::Value& request : requests)
        request.value = "vorgabe";
    // `readStrings` must give one result per request, in request order.
    EXPECT_EQ(ini.readStrings(requests), expected);
}

// The cases pin down these rules. New lines end in CRLF. An updated line keeps its key spelling
// and the text up to '=', and the value follows '=' directly. A new key goes after the section's
// last non-blank line, and a new section comes after one blank line. A missing final line end is
// added before appending. The first of duplicate sections or keys is updated. A value in outer
// quotes gets one more pair. An equal value leaves its line alone. A UTF-16 file stays UTF-16 with
// its mark. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileWriteTest,
    ::testing::Values(
        WriteCase{"MissingFileIsCreated",
                  std::nullopt,
                  {{"Musik", "Volumen1", "100"}, {"Musik", "Volumen2", "50"}},
                  "[Musik]\r\nVolumen1=100\r\nVolumen2=50\r\n"},
        WriteCase{"InPlaceUpdateKeepsSpellingOfKeyAndOtherLines",
                  "; Kommentar\r\n[musik]\r\n  volumen1 = 5000\r\nfremd=x\r\n",
                  {{"Musik", "Volumen1", "1000"}},
                  "; Kommentar\r\n[musik]\r\n  volumen1 =1000\r\nfremd=x\r\n"},
        WriteCase{"NewKeyAfterLastLineOfSectionBeforeBlankLines",
                  "[Einstellungen]\r\naAufgabe=A1\r\n\r\n[Musik]\r\nSieger=s.mp3\r\n",
                  {{"Einstellungen", "aExePath", "/opt/show/"}},
                  "[Einstellungen]\r\naAufgabe=A1\r\naExePath=/opt/show/\r\n\r\n[Musik]\r\n"
                  "Sieger=s.mp3\r\n"},
        WriteCase{"NewKeyInEmptySectionFollowsHeader",
                  "[Musik]\r\n[Andere]\r\nk=v\r\n",
                  {{"Musik", "Sieger", "s.mp3"}},
                  "[Musik]\r\nSieger=s.mp3\r\n[Andere]\r\nk=v\r\n"},
        WriteCase{"NewSectionAtEndAfterBlankLine",
                  "[Einstellungen]\r\naAufgabe=A1\r\n",
                  {{"Musik", "Volumen2", "100"}},
                  "[Einstellungen]\r\naAufgabe=A1\r\n\r\n[Musik]\r\nVolumen2=100\r\n"},
        WriteCase{"MissingFinalLineEndGetsOneBeforeAppendedLine",
                  "[Musik]\r\nSieger=s.mp3",
                  {{"Musik", "Einritt", "e.mp3"}},
                  "[Musik]\r\nSieger=s.mp3\r\nEinritt=e.mp3\r\n"},
        WriteCase{"MissingFinalLineEndBeforeNewSection",
                  "[A]\r\nk=v",
                  {{"B", "k", "w"}},
                  "[A]\r\nk=v\r\n\r\n[B]\r\nk=w\r\n"},
        WriteCase{"LfOnlyFileKeepsItsLinesNewOnesGetCrLf",
                  "[Musik]\nSieger=alt\n# unbekannt\n\n[X]\ny=1\n",
                  {{"Musik", "Sieger", "neu"}, {"Musik", "Einritt", "e"}},
                  "[Musik]\nSieger=neu\n# unbekannt\nEinritt=e\r\n\n[X]\ny=1\n"},
        WriteCase{"LoneCrLines",
                  "[Musik]\rSieger=alt\r",
                  {{"Musik", "Sieger", "neu"}},
                  "[Musik]\rSieger=neu\r"},
        WriteCase{"OddSpacingAndUnknownLinesStayByteForByte",
                  "  [ Musik ]  \r\nohne gleich\r\n\tEroeffnung\t=\t/a b.mp3\t\r\nx==y\r\n",
                  {{"Musik", "Eroeffnung", "/c.mp3"}, {"Musik", "Neu", " mit Blanks "}},
                  "  [ Musik ]  \r\nohne gleich\r\n\tEroeffnung\t=/c.mp3\r\nx==y\r\n"
                  "Neu= mit Blanks \r\n"},
        WriteCase{"FirstOfDuplicateSectionsAndKeysIsUpdated",
                  "[M]\r\nk=1\r\nk=2\r\n[M]\r\nk=3\r\n",
                  {{"m", "K", "9"}},
                  "[M]\r\nk=9\r\nk=2\r\n[M]\r\nk=3\r\n"},
        WriteCase{"UmlautsAndEmptyValue",
                  std::nullopt,
                  {{"Musik", "Sieger", QStringLiteral("/Musik/Fanfare groß.mp3")},
                   {"Musik", "Einritt", ""}},
                  "[Musik]\r\nSieger=/Musik/Fanfare gro\xc3\x9f.mp3\r\nEinritt=\r\n"},
        WriteCase{"QuotedValueIsReplacedWithoutQuotes",
                  "[Musik]\r\nVolumen1=\"300\"\r\nSieger='/s.mp3'\r\n",
                  {{"Musik", "Volumen1", "100"}, {"Musik", "Sieger", "/t.mp3"}},
                  "[Musik]\r\nVolumen1=100\r\nSieger=/t.mp3\r\n"},
        WriteCase{"ValueInOuterQuotesGetsOneMorePair",
                  std::nullopt,
                  {{"Musik", "Sieger", "\"x\""},
                   {"Musik", "Einritt", "'y'"},
                   {"Musik", "Eroeffnung", "\"z"},
                   {"Musik", "Ehrenrunde", "\"a\" und 'b'"}},
                  "[Musik]\r\nSieger=\"\"x\"\"\r\nEinritt=\"'y'\"\r\nEroeffnung=\"z\r\n"
                  "Ehrenrunde=\"a\" und 'b'\r\n"},
        WriteCase{"EqualValueLeavesLineAsItIsSpelt",
                  "[Musik]\r\n  Volumen1 = 300  \r\nVolumen2='50'\r\nSieger = \"/s.mp3\" \r\n",
                  {{"Musik", "Volumen1", "300"},
                   {"Musik", "Volumen2", "50"},
                   {"Musik", "Sieger", "/s.mp3"}},
                  "[Musik]\r\n  Volumen1 = 300  \r\nVolumen2='50'\r\nSieger = \"/s.mp3\" \r\n"},
        WriteCase{"Utf16LittleEndianStaysUtf16WithMark",
                  utf16File(ByteOrder::Little, QStringLiteral("; Grüße\r\n[Musik]\r\nSieger=alt\r\n"
                                                              "[Einstellungen]\naAufgabe=A1\n")),
                  {{"Musik", "Sieger", QStringLiteral("/Fanfare groß.mp3")},
                   {"Musik", "Einritt", "e"},
                   {"Einstellungen", "aAufgabe", "A2"},
                   {"Neu", "k", "v"}},
                  utf16File(ByteOrder::Little,
                            QStringLiteral("; Grüße\r\n[Musik]\r\nSieger=/Fanfare groß.mp3\r\n"
                                           "Einritt=e\r\n[Einstellungen]\naAufgabe=A2\n\r\n"
                                           "[Neu]\r\nk=v\r\n"))},
        WriteCase{
            "Utf16BigEndianStaysUtf16WithMark",
            utf16File(ByteOrder::Big, QStringLiteral("[Musik]\r\nSieger=alt\r\n")),
            {{"Musik", "Sieger", QStringLiteral("/\U0001F3BA groß.mp3")},
             {"Musik", "Volumen1", "\"5\""}},
            utf16File(ByteOrder::Big, QStringLiteral("[Musik]\r\nSieger=/\U0001F3BA groß.mp3\r\n"
                                                     "Volumen1=\"\"5\"\"\r\n"))}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    QByteArray file;
    // Looked up in section Musik for both reads.
    const char* key;
    QString text; // readString with default "dflt"
    int number;   // readInteger with default 100
};

TEST(IniFileReadTest, ValuesAndDefaults) {
    // 3000 characters, longer than the 2047 that a read keeps.
    const QString longValue(3000, QLatin1Char('v'));
    // Numbers take decimal, 0x or $ hex, and anything else gives the default. Only one outer pair
    // of matching quotes is removed after trimming. Bytes that are not UTF-8 are read as
    // Windows-1252, so FC DF gives "Grüß".
    const ReadCase cases[] = {
        {"plain", "[Musik]\r\nVolumen1=250\r\n", "Volumen1", "250", 250},
        {"other case", "[MUSIK]\r\nvolumen1=250\r\n", "Volumen1", "250", 250},
        {"blanks trimmed", "[Musik]\r\n Volumen1 =  -7  \r\n", "Volumen1", "-7", -7},
        {"hex 0x", "[Musik]\nVolumen1=0x3E8\n", "Volumen1", "0x3E8", 1000},
        {"hex $", "[Musik]\nVolumen1=$3e8", "Volumen1", "$3e8", 1000},
        {"letters", "[Musik]\rVolumen1=laut\r", "Volumen1", "laut", 100},
        {"empty value", "[Musik]\r\nVolumen1=\r\n", "Volumen1", "", 100},
        {"missing key", "[Musik]\r\nVolumen2=5\r\n", "Volumen1", "dflt", 100},
        {"key in other section", "[Andere]\r\nVolumen1=5\r\n[Musik]\r\n", "Volumen1", "dflt", 100},
        {"key before any section", "Volumen1=5\r\n[Musik]\r\n", "Volumen1", "dflt", 100},
        {"double quotes", "[Musik]\r\nVolumen1=\"300\"\r\n", "Volumen1", "300", 300},
        {"single quotes, blanks outside", "[Musik]\r\nVolumen1 = '300' \r\n", "Volumen1", "300",
         300},
        {"blanks inside quotes kept", "[Musik]\r\nVolumen1=\" a b \"\r\n", "Volumen1", " a b ",
         100},
        {"one pair of quotes only", "[Musik]\r\nVolumen1=\"\"5\"\"\r\n", "Volumen1", "\"5\"", 100},
        {"empty quotes", "[Musik]\r\nVolumen1=''\r\n", "Volumen1", "", 100},
        {"unmatched quotes kept", "[Musik]\r\nVolumen1=\"5'\r\n", "Volumen1", "\"5'", 100},
        {"lone quote kept", "[Musik]\r\nVolumen1=\"\r\n", "Volumen1", "\"", 100},
        {"only the outermost quotes count", "[Musik]\r\nVolumen1=\"a\" und \"b\"\r\n", "Volumen1",
         "a\" und \"b", 100},
        {"quoted path ending in backslash", "[Musik]\r\nSieger=\"Dressur E\\E5\\\"\r\n", "Sieger",
         "Dressur E\\E5\\", 100},
        {"UTF-16 little-endian",
         utf16File(ByteOrder::Little, QStringLiteral("; Grüße\r\n[Musik]\r\nVolumen1=250\r\n")),
         "Volumen1", "250", 250},
        {"UTF-16 big-endian, quoted",
         utf16File(ByteOrder::Big, QStringLiteral("[Musik]\nSieger=\"/Fanfare groß.mp3\"\n")),
         "Sieger", QStringLiteral("/Fanfare groß.mp3"), 100},
        {"UTF-16 without a line end",
         utf16File(ByteOrder::Little, QStringLiteral("[musik]\rvolumen1=0x10")), "Volumen1", "0x10",
         16},
        {"first equals splits", "[Musik]\r\nVolumen1=a=b\r\n", "Volumen1", "a=b", 100},
        {"byte-order mark", "\xef\xbb\xbf[Musik]\r\nVolumen1=3\r\n", "Volumen1", "3", 3},
        {"windows-1252 value", "[Musik]\r\nVolumen1=Gr\xfc\xdf\r\n", "Volumen1",
         QStringLiteral("Grüß"), 100},
        {"cut at 2047", "[Musik]\r\nVolumen1=" + longValue.toLatin1() + "\r\n", "Volumen1",
         longValue.left(2047), 100},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, so no file carries over between cases.
        TempProgramFolder folder;
        folder.write("x.INI", c.file);
        // A const `IniFile`, so reads must work without changing the object.
        const IniFile ini(folder.file("x.INI"));
        EXPECT_EQ(ini.readString("Musik", c.key, "dflt"), c.text);
        EXPECT_EQ(ini.readInteger("Musik", c.key, 100), c.number);
    }
}

TEST(IniFileReadTest, MissingFileOrFolderInItsPlaceGivesDefaults) {
    TempProgramFolder folder;
    // A folder where the file should be must read like a missing file.
    folder.makeFolder("dir.INI");
    for (const char* name : {"none.INI", "dir.INI"}) {
        const IniFile ini(folder.file(name));
        EXPECT_EQ(ini.readString("Musik", "Sieger", "dflt"), "dflt");
        EXPECT_EQ(ini.readInteger("Musik", "Volumen1", 100), 100);
    }
}

TEST(IniFileWriteTest, IntegersAreWrittenAsDecimal) {
    TempProgramFolder folder;
    IniFile ini(folder.file("x.INI"));
    // The file does not exist yet, so the first write creates it with the section header.
    ini.writeInteger("Musik", "Volumen1", 1000);
    ini.writeInteger("Musik", "Volumen2", -5);
    // Plain decimal with a minus sign, as readInteger's hex forms are not used for writing.
    EXPECT_EQ(folder.read("x.INI"), QByteArray("[Musik]\r\nVolumen1=1000\r\nVolumen2=-5\r\n"));
}

void setMode(const QString& path, mode_t mode) {
    // chmod needs the path in the file system's encoding, hence `encodeName`.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Root could write anyway; the file's and folder's permission bits decide.
TEST(IniFileWriteTest, ReadOnlyFileOrFolderRaisesErrorWithPathAndKeepsEarlierKeys) {
    struct Case {
        const char* name;
        bool lockFolder;
    };
    // Locking the file or its folder must each make a write fail.
    for (const Case c : {Case{"read-only file", false}, Case{"read-only folder", true}}) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        const QString path = folder.file("x.INI");
        folder.write("x.INI", "[Musik]\r\nfremd=1\r\n");
        IniFile ini(path);
        // Written while still allowed, so the locked write below must keep it.
        ini.writeString("Musik", "Eroeffnung", "/e.mp3");
        const QByteArray written = folder.read("x.INI");
        // 0555 leaves the folder readable but not writable; 0444 does the same for the file.
        setMode(c.lockFolder ? folder.path() : path, c.lockFolder ? 0555 : 0444);

        try {
            ini.writeString("Musik", "Einritt", "/i.mp3");
            ADD_FAILURE() << "no error";
        } catch (const EIniWriteError& error) {
            // The message names the full path of the file.
            EXPECT_EQ(error.message(),
                      QStringLiteral("In %1 kann nicht geschrieben werden").arg(path));
        }
        // Permissions are restored so that the file can be read and the folder removed.
        setMode(c.lockFolder ? folder.path() : path, c.lockFolder ? 0755 : 0644);
        EXPECT_EQ(folder.read("x.INI"), written);
        // Pins the content before the failed write, so the line above shows the failure changed
        // nothing.
        EXPECT_EQ(written, QByteArray("[Musik]\r\nfremd=1\r\nEroeffnung=/e.mp3\r\n"));
    }
}

TEST(IniFileWriteTest, UnstorableTextIsRefusedAndFileUnchanged) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Line breaks in a value, '=' in a key, ']' in a section, or an empty section or key would
    // change how the file reads, so each is refused.
    const Case cases[] = {
        {"Musik", "Sieger", "/a.mp3\r\n[Einstellungen]"}, // would add a section
        {"Musik", "Sieger", "/a\nb.mp3"},
        {"Musik", "Sie=ger", "x"},
        {"Mu]sik", "Sieger", "x"},
        {"", "Sieger", "x"},
        {"Musik", "", "x"},
    };
    TempProgramFolder folder;
    folder.write("x.INI", "[Musik]\r\nSieger=alt\r\n");
    IniFile ini(folder.file("x.INI"));
    // Each case is checked against the untouched file, so a refused write must not even partly
    // change it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_THROW(ini.writeString(c.section, c.key, c.value), EIniWriteError);
        EXPECT_EQ(folder.read("x.INI"), QByteArray("[Musik]\r\nSieger=alt\r\n"));
    }
}

TEST(IniFileWriteTest, MissingFolderOrUnreadableFileIsAnErrorNotAFreshFile) {
    TempProgramFolder folder;
    IniFile inMissingFolder(folder.file("gibtsnicht/x.INI"));
    // The missing folder is not created; the write fails instead.
    EXPECT_THROW(inMissingFolder.writeString("Musik", "Sieger", "x"), EIniWriteError);

    folder.makeFolder("dir.INI");
    IniFile folderInPlace(folder.file("dir.INI"));
    // A folder at the path is not replaced by a new file.
    EXPECT_THROW(folderInPlace.writeString("Musik", "Sieger", "x"), EIniWriteError);
}

// A FIFO would block the start for ever and /dev/zero fill the memory: both
// count as an existing file that cannot be read. Reads give the defaults at
// once, the file is never rewritten from nothing, and the check says why.
TEST(IniFileReadTest, WhatIsNoRegularFileIsAnUnreadableFile) {
    TempProgramFolder folder;
    folder.makeFifo("fifo.INI");
    folder.makeLink("zero.INI", "/dev/zero");
    folder.makeFolder("dir.INI");
    for (const char* name : {"fifo.INI", "zero.INI", "dir.INI"}) {
        SCOPED_TRACE(name);
        const QString path = folder.file(name);
        IniFile ini(path);
        // Reads return the defaults at once, without blocking on the FIFO or reading /dev/zero.
        EXPECT_EQ(ini.readStrings({{"Musik", "Sieger", "dflt"}, {"Musik", "Einritt", "d2"}}),
                  QStringList({"dflt", "d2"}));
        // The file cannot be read, so a write would lose its content and is refused.
        EXPECT_THROW(ini.writeStrings({{"Musik", "Sieger", "x"}}), EIniWriteError);
        try {
            // `checkReadable` names the path in an `EFOpenError` instead of the write error.
            ini.checkReadable();
            ADD_FAILURE() << "no error";
        } catch (const EFOpenError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
        }
    }
    // The FIFO is still no regular file, so no write replaced it.
    EXPECT_EQ(QFileInfo(folder.file("fifo.INI")).isFile(), false);
    // The link still points to /dev/zero, so it was not replaced by a file either.
    EXPECT_EQ(QFileInfo(folder.file("zero.INI")).symLinkTarget(), QStringLiteral("/dev/zero"));

    folder.write("ok.INI", "[Musik]\r\n");
    EXPECT_NO_THROW(IniFile(folder.file("ok.INI")).checkReadable());
    // A missing file counts as readable, since its reads simply give the defaults.
    EXPECT_NO_THROW(IniFile(folder.file("none.INI")).checkReadable());
}

// A write that changes nothing does not replace the file: same inode, same
// time stamp. The file is read-only, so a needless rewrite would fail loudly.
TEST(IniFileWriteTest, WriteOfEqualValuesLeavesTheFileAlone) {
    // Blanks around the value and quotes around the path mean that equal values must be matched
    // after trimming and unquoting.
    const QString text = QStringLiteral("[Musik]\r\n  Volumen1 = 300  \r\nSieger=\"/s.mp3\"\r\n");
    // The same text as UTF-8, UTF-16 little-endian and UTF-16 big-endian.
    for (const QByteArray& before :
         {text.toUtf8(), utf16File(ByteOrder::Little, text), utf16File(ByteOrder::Big, text)}) {
        // The first four bytes in hex, which tell the three encodings apart by their start.
        SCOPED_TRACE(before.toHex().left(8).toStdString());
        TempProgramFolder folder;
        const QString path = folder.file("x.INI");
        folder.write("x.INI", before);
        const QByteArray nativePath = QFile::encodeName(path);
        // A fixed old access and modification time, so that any rewrite would show as a changed
        // time stamp.
        const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, nativePath.constData(), longAgo, 0), 0);
        setMode(path, 0444);
        struct stat old = {};
        ASSERT_EQ(::stat(nativePath.constData(), &old), 0);

        IniFile ini(path);
        // Section and key in another letter case, and 300 equal to the trimmed " 300 ", must still
        // count as unchanged.
        EXPECT_NO_THROW(ini.writeInteger("musik", "VOLUMEN1", 300));
        // A batch of equal values, in another order than the file, must not rewrite either.
        EXPECT_NO_THROW(
            ini.writeStrings({{"Musik", "Sieger", "/s.mp3"}, {"Musik", "Volumen1", "300"}}));

        struct stat now = {};
        ASSERT_EQ(::stat(nativePath.constData(), &now), 0);
        // The same inode shows the file was not replaced by a new one.
        EXPECT_EQ(now.st_ino, old.st_ino);
        EXPECT_EQ(now.st_mtim.tv_sec, old.st_mtim.tv_sec);
        EXPECT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
        // Restored so that the bytes can be read and the folder removed.
        setMode(path, 0644);
        EXPECT_EQ(folder.read("x.INI"), before);
    }
}

// One value that cannot be stored refuses the whole batch.
TEST(IniFileWriteTest, BatchWithOneUnstorableValueChangesNothing) {
    TempProgramFolder folder;
    const QByteArray before = "[Musik]\r\nSieger=alt\r\n";
    folder.write("x.INI", before);
    IniFile ini(folder.file("x.INI"));
    // The line break in the second value refuses all three writes, including the first update and
    // the new section.
    EXPECT_THROW(ini.writeStrings(
                     {{"Musik", "Sieger", "neu"}, {"Musik", "Einritt", "a\nb"}, {"Neu", "k", "v"}}),
                 EIniWriteError);
    // The first value alone would have changed the file, so equal bytes show that nothing was
    // applied.
    EXPECT_EQ(folder.read("x.INI"), before);
}

} // namespace
} // namespace trelvan
