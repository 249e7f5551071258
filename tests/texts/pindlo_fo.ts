<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fo" sourcelanguage="en">
<context>
    <name>Tekster</name>
    <message>
        <source>kMenuFile</source>
        <translation>&amp;Fíla</translation>
    </message>
</context>
</TS>
