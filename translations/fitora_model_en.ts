<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>параметр --lang принимает ru или en</source>
        <translation>option --lang takes ru or en</translation>
    </message>
</context>
</TS>
