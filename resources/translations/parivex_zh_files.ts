<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BigFileLoadData</name>
    <message>
        <source>loading file progress %1% ...</source>
        <translation>文件加载进度 %1% ...</translation>
    </message>
</context>
<context>
    <name>FileManager</name>
    <message>
        <source>load big text file %1 in progress
file size %2, please wait ...</source>
        <translation>正在加载大文本文件 %1
文件大小 %2，请稍候 ...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Open File %1 failed</source>
        <translation>打开文件 %1 失败</translation>
    </message>
    <message>
        <source>File is too big to be opened by Vellox</source>
        <translation>文件太大，Vellox 无法打开</translation>
    </message>
</context>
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
