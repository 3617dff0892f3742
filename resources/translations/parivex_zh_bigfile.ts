<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CoreEditCtl</name>
    <message>
        <source>Quick Text Mode is not available yet</source>
        <translation>快速文本模式暂不可用</translation>
    </message>
</context>
<context>
    <name>CoreEditMode</name>
    <message>
        <source>The Last Page !</source>
        <translation>已是最后一页！</translation>
    </message>
    <message>
        <source>File open success. But Exist Garbled code !</source>
        <translation>文件打开成功，但存在乱码！</translation>
    </message>
    <message>
        <source>Block %1 of %2 could not be read.</source>
        <translation>无法读取 %2 的第 %1 块。</translation>
    </message>
</context>
</TS>
