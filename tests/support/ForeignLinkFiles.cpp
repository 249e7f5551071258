/*
 * Makes link files with tools other than the program's own and reads them back the same way, so
 * that tests compare against independent implementations. Property lists go through plistutil and
 * Python's plistlib, URL shortcuts through Python's configparser, and desktop entries through
 * GLib's key files. Python input is handed over in one batch, one line per file, and the answers
 * are matched to the files by position. Failures of the outside tools are reported as test
 * failures, while a file that a reader refuses comes back as an empty result.
 */
#include "ForeignLinkFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <glib.h>
#include <gtest/gtest.h>

#include <memory>

namespace pindlo::test {

// `body` is what stands inside the dict, keys and values in turn, and is put in as it is: the
// caller has to escape "&" and "<".
QByteArray XmlPropertyList(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body + "\n</dict>\n</plist>\n";
}

QByteArray BinaryPropertyList(const QByteArray& xml) {
    const QString plistutil = QStandardPaths::findExecutable(QStringLiteral("plistutil"));
    // The expectations here do not stop the function: a missing tool is recorded as a failure and
    // whatever bytes there are, perhaps none, are still returned.
    EXPECT_FALSE(plistutil.isEmpty()) << "plistutil (libplist-utils) is not installed";
    // The directory and both files in it are removed on return, so the result is read into memory
    // first.
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.xml"));
    const QString out = dir.filePath(QStringLiteral("out.plist"));
    QFile source(in);
    if (!source.open(QIODevice::WriteOnly) || source.write(xml) != xml.size()) {
        ADD_FAILURE() << "cannot write " << in.toStdString();
        return {};
    }
    // Closing writes out what QFile still buffers; plistutil could otherwise read an incomplete
    // file.
    source.close();
    QProcess process;
    process.start(plistutil, {QStringLiteral("-i"), in, QStringLiteral("-o"), out, QStringLiteral("-f"),
                              QStringLiteral("bin")});
    EXPECT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile result(out);
    EXPECT_TRUE(result.open(QIODevice::ReadOnly));
    const QByteArray bytes = result.readAll();
    // A binary property list starts with these eight bytes, so this shows that the list was really
    // converted and not copied as XML.
    EXPECT_TRUE(bytes.startsWith("bplist00"));
    return bytes;
}

// GLib does the escaping and the layout. Setting the same key and locale twice keeps the later
// value.
QByteArray DesktopEntryFile(const std::vector<DesktopKey>& keys) {
    const std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> file(g_key_file_new(), &g_key_file_free);
    for (const DesktopKey& k : keys) {
        const QByteArray value = k.value.toUtf8();
        // With a locale the key is written as "Name[de]", without one as plain "Name".
        if (k.locale)
            g_key_file_set_locale_string(file.get(), "Desktop Entry", k.key, k.locale, value.constData());
        else
            g_key_file_set_string(file.get(), "Desktop Entry", k.key, value.constData());
    }
    gsize length = 0;
    const std::unique_ptr<gchar, decltype(&g_free)> data(g_key_file_to_data(file.get(), &length, nullptr),
                                                         &g_free);
    return QByteArray(data.get(), qsizetype(length));
}

namespace {

// What a Python `script` prints for each of `inputs`, given to it one a line in Base64 and
// answered one line each, in order (one Python for all of them).
QList<QByteArray> PythonLines(const QString& script, const std::vector<QByteArray>& inputs) {
    QByteArray input;
    // Base64 has no line breaks, so a file with many lines still takes up one line of input, and
    // an empty file becomes an empty line that is answered too.
    for (const QByteArray& one : inputs)
        input += one.toBase64() + '\n';
    QProcess process;
    process.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
    process.write(input);
    // Python's loop over its input ends when the channel is closed; without this it would wait for
    // more until the 30 seconds ran out.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    // The output ends in a line break, so splitting gives one item too many: two answers make "a",
    // "b" and "". Cutting to the number of inputs drops it, and pads with empty lines if Python
    // stopped early, so positions still match.
    lines.resize(qsizetype(inputs.size()));
    return lines;
}

} // namespace

// `default=str` turns dates and raw data, which JSON lacks, into text, so such a value does not
// make the whole list fail.
std::vector<QJsonObject> PlistLibDictionaries(const std::vector<QByteArray>& lists) {
    // One JSON object a line back, {} for a list plistlib refuses.
    const QList<QByteArray> lines =
        PythonLines(QStringLiteral("import base64, json, plistlib, sys\n"
                                   "for line in sys.stdin:\n"
                                   "    try:\n"
                                   "        found = plistlib.loads(base64.b64decode(line))\n"
                                   "    except Exception:\n"
                                   "        found = {}\n"
                                   "    print(json.dumps(found, default=str))\n"),
                    lists);
    std::vector<QJsonObject> found;
    for (const QByteArray& line : lines)
        found.push_back(QJsonDocument::fromJson(line).object());
    return found;
}

// Interpolation is off because configparser would otherwise take the "%" of "%20" for its own
// syntax and refuse the file. The second form undoes Punycode first and percent-encoding after it:
// "xn--bcher-kva" becomes "bücher" and "%20" a space.
std::vector<QStringList> ConfigParserUrls(const std::vector<QByteArray>& shortcuts) {
    // One JSON list a line back: the address and its Unicode form, or nothing.
    const QList<QByteArray> lines = PythonLines(
        QStringLiteral(
            "import base64, configparser, json, re, sys, urllib.parse\n"
            "for line in sys.stdin:\n"
            "    try:\n"
            "        parser = configparser.ConfigParser(interpolation=None)\n"
            "        parser.read_string(base64.b64decode(line).decode('ascii'))\n"
            "        url = parser['InternetShortcut']['URL']\n"
            "        shown = re.sub(r'xn--[0-9a-z-]+', lambda m: m.group(0).encode().decode('idna'), url)\n"
            "        found = [url, urllib.parse.unquote(shown)]\n"
            "    except Exception:\n"
            "        found = []\n"
            "    print(json.dumps(found))\n"),
        shortcuts);
    std::vector<QStringList> found;
    for (const QByteArray& line : lines) {
        QStringList values;
        for (const QJsonValue value : QJsonDocument::fromJson(line).array())
            values.push_back(value.toString());
        found.push_back(values);
    }
    return found;
}

// PythonLines returns as many lines as it was given, so front() exists even when Python fails.
// This starts a Python per call; for many lists the plural form is quicker.
QJsonObject PlistLibDictionary(const QByteArray& list) {
    return PlistLibDictionaries({list}).front();
}

namespace {

using KeyFile = std::unique_ptr<GKeyFile, decltype(&g_key_file_free)>;

// Gives a null pointer when GLib cannot parse the entry, which callers must test before use.
KeyFile Loaded(const QByteArray& entry) {
    KeyFile file(g_key_file_new(), &g_key_file_free);
    if (!g_key_file_load_from_data(file.get(), entry.constData(), gsize(entry.size()), G_KEY_FILE_NONE,
                                   nullptr))
        file.reset();
    return file;
}

} // namespace

// nullopt stands both for an entry that does not parse and for a key GLib cannot read; a key with
// an empty value gives an empty string. GLib has already undone the escapes.
std::optional<QString> KeyFileString(const QByteArray& entry, const char* key) {
    const KeyFile file = Loaded(entry);
    if (!file)
        return std::nullopt;
    const std::unique_ptr<gchar, decltype(&g_free)> value(
        g_key_file_get_string(file.get(), "Desktop Entry", key, nullptr), &g_free);
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value.get());
}

// Localised keys appear with their locale, as in "Name[de]". An entry that does not parse gives an
// empty list, as does one without the group.
QStringList KeyFileKeys(const QByteArray& entry) {
    const KeyFile file = Loaded(entry);
    QStringList keys;
    if (!file)
        return keys;
    const std::unique_ptr<gchar*, decltype(&g_strfreev)> names(
        g_key_file_get_keys(file.get(), "Desktop Entry", nullptr, nullptr), &g_strfreev);
    // GLib returns null when the group is missing and otherwise ends the array with a null, so
    // both are tested.
    for (gchar** name = names.get(); name && *name; ++name)
        keys.append(QString::fromUtf8(*name));
    return keys;
}

} // namespace pindlo::test
