/*
 * Gives the program its file access in the documents folder, plus text resources, screen captures
 * and a few small helpers. Names from callers are joined to the folder's path and then resolved by
 * Inside; the functions that create, delete, save or load by name act on the resolved path and
 * refuse one that leads out. Failures are reported by the log or a false result, not by exceptions
 * from the file system calls, which are given an error code.
 */
#include "uikit/Utils.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/AtomicFile.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "engine/ScreenCapture.hpp"

namespace fs = std::filesystem;

namespace {

// The place `path` names, with "..", "." and links resolved, when it lies strictly inside `folder`.
std::optional<fs::path> Inside(const std::string& folder, const std::string& path) {
    // System calls end a path at the first NUL, so the file opened could differ from the path
    // tested here.
    if (path.find('\0') != std::string::npos) return std::nullopt;
    std::error_code error;
    fs::path base = fs::weakly_canonical(fs::path(folder), error);
    if (error) return std::nullopt;
    // The weak form accepts a path whose last parts do not exist yet, as for a file about to be
    // saved.
    fs::path target = fs::weakly_canonical(fs::path(path), error);
    if (error) return std::nullopt;
    // Compares whole path components: from /data, /data/a/b gives a/b, but /data2 gives ../data2,
    // which a plain prefix test would let through.
    fs::path relative = target.lexically_relative(base);
    // "." is the folder itself, refused so that DeleteDocumentDir cannot remove it with everything
    // in it.
    if (relative.empty() || relative == "." || *relative.begin() == "..") return std::nullopt;
    return target;
}

std::optional<fs::path> InsideDocuments(const std::string& path) {
    return Inside(Utils::SavePath(), path);
}

void ReportOutside(const std::string& path) {
    engine::Log(fmt::format("Utils: {} is outside the documents folder", path));
}

bool WriteCapture(const fs::path& path) {
    engine::Image image = engine::CaptureScreen(engine::Runtime::Current());
    return engine::WritePng(image, path.string());
}

}  // namespace

std::string Utils::SavePath() {
    std::string path = engine::Paths::Documents();
    std::error_code ignored;
    // A failure to create the folder is ignored here and the path returned anyway; it shows up
    // when a caller uses the path.
    if (!fs::exists(path, ignored)) fs::create_directories(path, ignored);
    return path;
}

std::string Utils::DocumentPath(const std::string& name) {
    // Joins only; the result can still lead out of the folder until InsideDocuments has resolved
    // it.
    return SavePath() + "/" + name;
}

bool Utils::CreateDocumentSubDir(const std::string& dirname) {
    std::string path = DocumentPath(dirname);
    std::optional<fs::path> target = InsideDocuments(path);
    if (!target) {
        ReportOutside(path);
        return false;
    }
    std::error_code error;
    // False also when the folder is already there, so true means that this call created it.
    if (fs::exists(*target, error)) return false;
    return fs::create_directories(*target, error) && !error;
}

void Utils::DeleteDocumentDir(const std::string& dirname) {
    std::string path = DocumentPath(dirname);
    std::optional<fs::path> target = InsideDocuments(path);
    if (!target) {
        ReportOutside(path);
        return;
    }
    std::error_code error;
    // A name that is absent or is not a folder is left alone without a log line.
    if (!fs::is_directory(*target, error)) return;
    fs::remove_all(*target, error);
    if (error) engine::Log(fmt::format("Utils: {} could not be deleted: {}", path, error.message()));
}

void Utils::FileSaveString(const std::string& name, const std::string& content) {
    std::string path = DocumentPath(name);
    std::optional<fs::path> target = InsideDocuments(path);
    if (!target) {
        engine::Log("Save" + engine::PrintablePath(path) + " error");
        return;
    }
    // Through a flushed temporary file: a crash or a power cut leaves the old text or the new, never half.
    if (engine::WriteOutcome written = engine::WriteFileAtomically(target->string(), content); !written) {
        engine::Log("Save" + engine::PrintablePath(path) + " error");
        engine::Log(fmt::format("Utils: {}", written.message));
    }
}

void Utils::FileGetString(const std::string& name, std::string& content) {
    std::string path = DocumentPath(name);
    std::optional<fs::path> target = InsideDocuments(path);
    if (!target) {
        engine::Log("Load" + engine::PrintablePath(path) + " error");
        return;
    }
    std::error_code error;
    // A file that does not exist yet is not logged as an error; content stays as the caller set
    // it.
    if (!fs::exists(*target, error)) return;
    // Read into a local string first, so content is replaced only after the file was opened and
    // read.
    std::string text;
    bool ok = fs::is_regular_file(*target, error);
    if (ok) {
        std::ifstream file(*target, std::ios::binary);
        ok = file.is_open();
        if (ok) {
            text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            ok = !file.bad();
        }
    }
    if (!ok) {
        engine::Log("Load" + engine::PrintablePath(path) + " error");
        return;
    }
    content = std::move(text);
}

std::string Utils::GetTextResource(const std::string& txt_name) {
    const engine::TextAsset* asset = engine::Resources::GetText(txt_name);
    // A missing resource and an empty one look the same to the caller.
    return asset ? asset->text : std::string();
}

bool Utils::IsChineseLetter(const std::string& input) {
    for (char c : input)
        if (static_cast<unsigned char>(c) >= 128) return true;
    return false;
}

std::string Utils::PhotoKey() {
    using namespace std::chrono;
    system_clock::time_point now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // Fills the caller's own buffer, where plain localtime would use one shared by all threads.
    localtime_r(&seconds, &local);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // Milliseconds are padded to three digits, so 7 becomes 007, but the random number is not, so
    // the key's length varies. That number tells apart keys made within the same millisecond.
    return fmt::format("{:%Y%m%d%H%M%S}{:03}{}", local, millis, engine::Random::Range(1, 10000));
}

void Utils::AvataTakeTempPhoto() {
    WriteCapture(DocumentPath("TempPhoto.png"));
}

void Utils::AvataTakePhoto(const std::string& photo_key) {
    AvataTakePhotoWin32(photo_key);
}

void Utils::AvataTakePhotoWin32(const std::string& photo_key) {
    std::string path = SavePath() + "/Avatar/" + photo_key + "_photo.png";
    // Tested against the Avatar folder, not just the documents folder: a key such as ../x would
    // land beside it and is refused before the screen is captured.
    std::optional<fs::path> target = Inside(SavePath() + "/Avatar", path);
    if (!target || !WriteCapture(*target)) engine::Log("AvataTakePhotoWin32 error");
}

void Utils::ToSendMail(const std::string&, const std::string&, const std::string&) {}

int Utils::ShowMessageBox1(const std::string&, const std::string&, const std::string&) {
    return 0;
}

int Utils::ShowMessageBox2(const std::string&, const std::string&, const std::string&, const std::string&) {
    return 0;
}
