#pragma once

#include <string>
#include <vector>

// Decodes standard base64 (white space ignored, '=' padding optional at the end); false on any other
// character or a length that can not be base64.
bool DecodeBase64(const std::string& text, std::vector<unsigned char>& bytes);
