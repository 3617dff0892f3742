<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QtLangSet</name>
    <message>
        <source>The language has no name that can be a file name.</source>
        <translation>该语言的名称不能用作文件名。</translation>
    </message>
</context>
</TS>
