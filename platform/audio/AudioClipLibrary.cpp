#include "platform/audio/AudioClipLibrary.h"

#include <algorithm>

#include "platform/file/FileIO.h"
#include "platform/text/NumberText.h"
#include "platform/text/TrimSpace.h"
#include "platform/xml/XmlReader.h"

namespace platform {

namespace {

constexpr std::uintmax_t kMaxManifestBytes = 1 << 20;  // thousands of clips take a few hundred kB

// One <clip .../>: its path and length, or why it is not one.
Result<AudioClip> ReadClip(const XmlReader& reader) {
    std::optional<std::string> path;
    std::optional<float> length;
    for (const auto& [name, value] : reader.GetAttributes()) {
        if (name == "path") {
            path = value;
        } else if (name == "length") {
            length = ParseDecimal(value);
            if (!length || *length <= 0) return Result<AudioClip>::Fail("length \"" + value + "\" is no number of seconds above zero");
        } else {
            return Result<AudioClip>::Fail("unknown attribute \"" + name + "\" of <clip>");
        }
    }
    if (!path || path->empty() || !length) return Result<AudioClip>::Fail("a <clip> needs a path and a length");
    return Result<AudioClip>::Ok(AudioClip{*path, *length});
}

// The manifest, read node by node; the first fault ends it.
class ManifestReader {
public:
    ManifestReader(std::string text, const std::string& documentName)
        : m_reader(std::move(text), documentName), m_document(documentName) {}

    Result<AudioClipLibrary> Read() {
        while (m_error.empty() && m_reader.Read()) Step();
        if (m_error.empty() && m_reader.Failed()) return Result<AudioClipLibrary>::Fail(m_reader.Error());
        if (m_error.empty() && !m_sawRoot) m_error = m_document + ": no <clips> element";
        if (!m_error.empty()) return Result<AudioClipLibrary>::Fail(m_error);
        return Result<AudioClipLibrary>::Ok(std::move(m_library));
    }

private:
    void Step() {
        switch (m_reader.NodeType()) {
            case XmlNodeType::Element: return Element();
            case XmlNodeType::EndElement: --m_depth; return;
            case XmlNodeType::Text:
            case XmlNodeType::CData:
                if (!TrimSpace(m_reader.Value()).empty()) FailAt(TextLine(), "text outside any attribute");
                return;
            default: return;
        }
    }

    void Element() {
        if (m_depth == 0 && !m_sawRoot && m_reader.Name() == "clips") {
            m_sawRoot = true;
        } else if (m_depth == 1 && m_reader.Name() == "clip") {
            AddClip();
        } else {
            return Fail("unexpected element <" + m_reader.Name() + ">");
        }
        if (!m_reader.IsEmptyElement()) ++m_depth;
    }

    void AddClip() {
        const Result<AudioClip> clip = ReadClip(m_reader);
        if (!clip) return Fail(clip.error());
        if (!m_library.Add(clip.value())) Fail("the path \"" + clip->path + "\" is listed twice");
    }

    void Fail(const std::string& message) { FailAt(m_reader.LineNumber(), message); }
    void FailAt(int line, const std::string& message) { m_error = m_document + " line " + std::to_string(line) + ": " + message; }

    // The reader gives a text node the line where it ends; its words start earlier by the line
    // breaks that follow them.
    int TextLine() const {
        const std::string& text = m_reader.Value();
        const size_t words = text.find_first_not_of(" \t\r\n");
        return m_reader.LineNumber() - static_cast<int>(std::count(text.begin() + static_cast<long>(words), text.end(), '\n'));
    }

    XmlReader m_reader;
    std::string m_document;
    AudioClipLibrary m_library;
    std::string m_error;
    int m_depth = 0;  // open elements around the reader
    bool m_sawRoot = false;
};

}  // namespace

Result<AudioClipLibrary> AudioClipLibrary::Load(const std::filesystem::path& file) {
    Result<std::string> text = ReadWholeFile(file, kMaxManifestBytes);
    if (!text) return Result<AudioClipLibrary>::Fail(text.error());
    return Parse(std::move(text.value()), file.string());
}

Result<AudioClipLibrary> AudioClipLibrary::Parse(std::string text, const std::string& documentName) {
    return ManifestReader(std::move(text), documentName).Read();
}

bool AudioClipLibrary::Add(const AudioClip& clip) {
    if (!(clip.length > 0)) return false;
    return m_lengths.emplace(clip.path, clip.length).second;
}

std::optional<AudioClip> AudioClipLibrary::Find(std::string_view path) const {
    const auto found = m_lengths.find(path);
    if (found == m_lengths.end()) return std::nullopt;
    return AudioClip{found->first, found->second};
}

std::vector<std::string> AudioClipLibrary::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, length] : m_lengths) paths.push_back(path);
    return paths;
}

}  // namespace platform
