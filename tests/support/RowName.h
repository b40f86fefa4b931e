#pragma once
// Names for the rows of a parameterised test that reads fixture files: the file and the row's
// place ("tab_txt_0"), so a failure names its row instead of printing the row's bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

template <typename Row>
std::string FixtureRowName(const ::testing::TestParamInfo<Row>& info)
{
    std::string name = info.param.File;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + '_' + std::to_string(info.index);
}
