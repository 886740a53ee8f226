#include "uikit/Utils.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "engine/ScreenCapture.hpp"

namespace fs = std::filesystem;

namespace {

// True when `path` lies strictly inside `folder`, after resolving "..", "." and links.
bool Inside(const std::string& folder, const std::string& path) {
    if (path.find('\0') != std::string::npos) return false;
    std::error_code error;
    fs::path base = fs::weakly_canonical(fs::path(folder), error);
    if (error) return false;
    fs::path target = fs::weakly_canonical(fs::path(path), error);
    if (error) return false;
    fs::path relative = target.lexically_relative(base);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool InsideDocuments(const std::string& path) {
    return Inside(Utils::SavePath(), path);
}

void ReportOutside(const std::string& path) {
    engine::Log(fmt::format("Utils: {} is outside the documents folder", path));
}

bool WriteCapture(const std::string& path) {
    engine::Image image = engine::CaptureScreen(engine::Runtime::Current());
    return engine::WritePng(image, path);
}

}  // namespace

std::string Utils::SavePath() {
    std::string path = engine::Paths::Documents();
    std::error_code ignored;
    if (!fs::exists(path, ignored)) fs::create_directories(path, ignored);
    return path;
}

std::string Utils::DocumentPath(const std::string& name) {
    return SavePath() + "/" + name;
}

bool Utils::CreateDocumentSubDir(const std::string& dirname) {
    std::string path = DocumentPath(dirname);
    if (!InsideDocuments(path)) {
        ReportOutside(path);
        return false;
    }
    std::error_code error;
    if (fs::exists(path, error)) return false;
    return fs::create_directories(path, error) && !error;
}

void Utils::DeleteDocumentDir(const std::string& dirname) {
    std::string path = DocumentPath(dirname);
    if (!InsideDocuments(path)) {
        ReportOutside(path);
        return;
    }
    std::error_code error;
    if (!fs::is_directory(path, error)) return;
    fs::remove_all(path, error);
    if (error) engine::Log(fmt::format("Utils: {} could not be deleted: {}", path, error.message()));
}

void Utils::FileSaveString(const std::string& name, const std::string& content) {
    std::string path = DocumentPath(name);
    bool ok = InsideDocuments(path);
    if (ok) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        file.close();
        ok = !file.fail();
    }
    if (!ok) engine::Log("Save" + path + " error");
}

void Utils::FileGetString(const std::string& name, std::string& content) {
    std::string path = DocumentPath(name);
    if (!InsideDocuments(path)) {
        engine::Log("Load" + path + " error");
        return;
    }
    std::error_code error;
    if (!fs::exists(path, error)) return;
    std::string text;
    bool ok = fs::is_regular_file(path, error);
    if (ok) {
        std::ifstream file(path, std::ios::binary);
        ok = file.is_open();
        if (ok) {
            text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            ok = !file.bad();
        }
    }
    if (!ok) {
        engine::Log("Load" + path + " error");
        return;
    }
    content = std::move(text);
}

std::string Utils::GetTextResource(const std::string& txt_name) {
    const engine::TextAsset* asset = engine::Resources::GetText(txt_name);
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
    localtime_r(&seconds, &local);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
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
    if (!Inside(SavePath() + "/Avatar", path) || !WriteCapture(path))
        engine::Log("AvataTakePhotoWin32 error");
}

void Utils::ToSendMail(const std::string&, const std::string&, const std::string&) {}

int Utils::ShowMessageBox1(const std::string&, const std::string&, const std::string&) {
    return 0;
}

int Utils::ShowMessageBox2(const std::string&, const std::string&, const std::string&, const std::string&) {
    return 0;
}
