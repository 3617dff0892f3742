<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>UTF8</source>
        <translation>UTF8</translation>
    </message>
    <message>
        <source>GB18030 (Simplified Chinese)</source>
        <translation>GB18030（简体中文）</translation>
    </message>
    <message>
        <source>JISX0208 (Japan)</source>
        <translation>JISX0208（日文）</translation>
    </message>
    <message>
        <source>Shift-JIS (Japan)</source>
        <translation>Shift-JIS（日文）</translation>
    </message>
    <message>
        <source>EUC-KR (Korea)</source>
        <translation>EUC-KR（韩文）</translation>
    </message>
    <message>
        <source>KOI8-R (Russia)</source>
        <translation>KOI8-R（俄文）</translation>
    </message>
    <message>
        <source>TIS-620 (Thailand)</source>
        <translation>TIS-620（泰文）</translation>
    </message>
    <message>
        <source>Big5 (Traditional Chinese)</source>
        <translation>Big5（繁体中文）</translation>
    </message>
    <message>
        <source>Latin (Europe)</source>
        <translation>拉丁文（欧洲）</translation>
    </message>
    <message>
        <source>(OEM 866)</source>
        <translation>（OEM 866）</translation>
    </message>
</context>
</TS>
