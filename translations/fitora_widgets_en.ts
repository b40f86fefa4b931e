<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>CopyFilter</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
</context>
</TS>
