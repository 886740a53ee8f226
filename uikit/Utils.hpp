#pragma once
#include <string>

// File and device operations around the documents folder (engine::Paths::Documents(), made when missing).
// Every name is joined as documents folder + "/" + name; a name that would lead outside the folder, or
// to the folder itself, is refused like any other failure. Failures are logged, never thrown.
class Utils {
public:
    static std::string SavePath();
    // SavePath() + "/" + name, as the file operations and their log lines name it.
    static std::string DocumentPath(const std::string& name);

    // True when the folder was made; false when it exists already or cannot be made.
    static bool CreateDocumentSubDir(const std::string& dirname);
    // Deletes the folder and everything in it, when it is a folder.
    static void DeleteDocumentDir(const std::string& dirname);
    // Creates or replaces the file with the text (engine::WriteFileAtomically: the old text or the new,
    // never half); a failure logs "Save<path> error" and the reason, and leaves the old file.
    static void FileSaveString(const std::string& name, const std::string& content);
    // The file's whole text into `content`; a failure logs "Load<path> error" and a missing file is no
    // failure, both leaving `content` as it was.
    static void FileGetString(const std::string& name, std::string& content);
    // The text resource of that name, or the empty string.
    static std::string GetTextResource(const std::string& txt_name);
    // True when any character's code is 128 or more (any byte of UTF-8 text).
    static bool IsChineseLetter(const std::string& input);
    // Local time "yyyyMMddHHmmssfff" followed by a random number from 1 to 9999.
    static std::string PhotoKey();
    // The screen as it is now, to "TempPhoto.png" in the documents folder.
    static void AvataTakeTempPhoto();
    // The screen as a 24-bit PNG to documents + "/Avatar/" + photo_key + "_photo.png"; the folder is not
    // made here (CreateDocumentSubDir("Avatar")). A key leading outside that folder is refused. A failure
    // logs "AvataTakePhotoWin32 error".
    static void AvataTakePhoto(const std::string& photo_key);
    static void AvataTakePhotoWin32(const std::string& photo_key);
    // Platform stubs: no mail is sent and no box is shown.
    static void ToSendMail(const std::string& address, const std::string& subject,
                           const std::string& content);
    static int ShowMessageBox1(const std::string& title, const std::string& message,
                               const std::string& button);
    static int ShowMessageBox2(const std::string& title, const std::string& message,
                               const std::string& button1, const std::string& button2);
};
