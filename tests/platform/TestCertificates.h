#pragma once
// A throwaway certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made with the openssl command for one test run.

#include <filesystem>

#include "platform/Result.h"

struct TestCertificates {
    std::filesystem::path authority;    // the CA certificate a client trusts
    std::filesystem::path certificate;  // the server's certificate
    std::filesystem::path key;          // the server's private key
};

// Writes the files into folder; the error names the openssl step that failed and its log.
platform::Result<TestCertificates> MakeTestCertificates(const std::filesystem::path& folder);
