<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CmpareMode</name>
    <message>
        <source>Can not read file %1 !</source>
        <translation>无法读取文件 %1 ！</translation>
    </message>
    <message>
        <source>Error : Max Bin File Size is 10M ! Exceeding file size !</source>
        <translation>错误：二进制文件最大为 10M ！文件大小超出！</translation>
    </message>
    <message>
        <source>Compare range error: start positions must not be negative and lengths at least 1 !</source>
        <translation>对比范围错误：起始位置不能为负数，长度至少为 1 ！</translation>
    </message>
    <message>
        <source>File Start Pos Exceeding File Size !</source>
        <translation>文件起始位置超出文件大小！</translation>
    </message>
</context>
</TS>
